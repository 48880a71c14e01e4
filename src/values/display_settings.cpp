/*
 * Keeps each process-wide setting in a function-local static, built with its defaults on the first
 * call, so a caller that runs during static initialisation still finds it constructed. The
 * accessors return references, which lets the scope guard save, reset and restore the same objects
 * in place.
 */
#include "values/display_settings.h"

namespace primavera {

DisplaySettings& SettingsInUse() {
  static DisplaySettings settings;
  return settings;
}

DisplaySettings& SavedSettings() {
  static DisplaySettings settings;
  return settings;
}

CurrencyTexts& PriceDisplaySymbols() {
  static CurrencyTexts symbols;
  return symbols;
}

CurrencyTexts& CostDisplaySymbols() {
  static CurrencyTexts symbols;
  return symbols;
}

int& XerDecimalComma() {
  static int flag = 0;
  return flag;
}

ScopedDisplaySettings::ScopedDisplaySettings()
    : in_use_(SettingsInUse()),
      saved_(SavedSettings()),
      price_symbols_(PriceDisplaySymbols()),
      cost_symbols_(CostDisplaySymbols()),
      decimal_comma_(XerDecimalComma()) {
  // The member initialisers have already copied the current values, so these resets lose nothing
  // that the destructor has to put back.
  SettingsInUse() = DisplaySettings();
  SavedSettings() = DisplaySettings();
  PriceDisplaySymbols() = CurrencyTexts();
  CostDisplaySymbols() = CurrencyTexts();
  XerDecimalComma() = 0;
}

ScopedDisplaySettings::~ScopedDisplaySettings() {
  SettingsInUse() = in_use_;
  SavedSettings() = saved_;
  PriceDisplaySymbols() = price_symbols_;
  CostDisplaySymbols() = cost_symbols_;
  XerDecimalComma() = decimal_comma_;
}

}  // namespace primavera
