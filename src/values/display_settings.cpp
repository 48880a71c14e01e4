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

CurrencyTexts& CurrencyDisplayTexts() {
  static CurrencyTexts texts;
  return texts;
}

int& DecimalSeparatorIsComma() {
  static int flag = 0;
  return flag;
}

ScopedDisplaySettings::ScopedDisplaySettings()
    : in_use_(SettingsInUse()),
      saved_(SavedSettings()),
      currency_(CurrencyDisplayTexts()),
      decimal_comma_(DecimalSeparatorIsComma()) {
  SettingsInUse() = DisplaySettings();
  SavedSettings() = DisplaySettings();
  CurrencyDisplayTexts() = CurrencyTexts();
  DecimalSeparatorIsComma() = 0;
}

ScopedDisplaySettings::~ScopedDisplaySettings() {
  SettingsInUse() = in_use_;
  SavedSettings() = saved_;
  CurrencyDisplayTexts() = currency_;
  DecimalSeparatorIsComma() = decimal_comma_;
}

}  // namespace primavera
