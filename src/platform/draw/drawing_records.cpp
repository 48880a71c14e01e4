/*
 * Converts between the program's four-byte colour and two packed 32-bit layouts, and defines the
 * named palette. The layouts put red and blue at opposite ends: one keeps red in the low byte and
 * has no alpha, the other keeps blue there and alpha on top, so a value packed for one must not be
 * read as the other. The palette entries go through MakeColour and are therefore opaque.
 */
#include "platform/draw/drawing_records.h"

namespace primavera {

// For example 0x00FF9933 gives red 0x33, green 0x99 and blue 0xFF, the same colour as
// ColourSelectionBlue.
RgbaColour MakeColourFromColorref(uint32_t colorref) {
  return MakeColour(static_cast<uint8_t>(colorref & 0xFF), static_cast<uint8_t>((colorref >> 8) & 0xFF),
                    static_cast<uint8_t>((colorref >> 16) & 0xFF));
}

RgbaColour CopyColour(RgbaColour colour) { return colour; }

// A round trip through MakeColourFromColorref returns the same colour only if alpha was 255.
uint32_t ColourToColorref(RgbaColour colour) {
  return uint32_t{colour.red} | uint32_t{colour.green} << 8 | uint32_t{colour.blue} << 16;
}

// Opaque (255, 0, 0) gives 0xFFFF0000 here, but 0x000000FF from ColourToColorref.
uint32_t ColourToArgb(RgbaColour colour) {
  return uint32_t{colour.alpha} << 24 | uint32_t{colour.red} << 16 | uint32_t{colour.green} << 8 |
         uint32_t{colour.blue};
}

RgbaColour ColourBlack() { return MakeColour(0, 0, 0); }
RgbaColour ColourWhite() { return MakeColour(255, 255, 255); }
RgbaColour ColourGrey100() { return MakeColour(100, 100, 100); }
RgbaColour ColourGrey50() { return MakeColour(50, 50, 50); }
RgbaColour ColourGrey200() { return MakeColour(200, 200, 200); }
RgbaColour ColourGrey230() { return MakeColour(230, 230, 230); }
RgbaColour ColourGrey240() { return MakeColour(240, 240, 240); }
RgbaColour ColourGrey250() { return MakeColour(250, 250, 250); }
RgbaColour ColourSelectionBlue() { return MakeColour(51, 153, 255); }
RgbaColour ColourLightBlue() { return MakeColour(121, 188, 255); }
RgbaColour ColourPaleBlue() { return MakeColour(190, 223, 255); }
RgbaColour ColourMarkerBlue() { return MakeColour(0, 128, 250); }
RgbaColour ColourRed() { return MakeColour(213, 0, 0); }
RgbaColour ColourSalmon() { return MakeColour(255, 121, 97); }
RgbaColour ColourGreen() { return MakeColour(34, 177, 76); }
RgbaColour ColourSkyBlue() { return MakeColour(187, 222, 251); }
RgbaColour ColourMintGreen() { return MakeColour(200, 230, 201); }
RgbaColour ColourCream() { return MakeColour(255, 249, 220); }
RgbaColour ColourPaleGreen() { return MakeColour(232, 245, 233); }
RgbaColour ColourPalePink() { return MakeColour(255, 235, 238); }
RgbaColour ColourIceBlue() { return MakeColour(225, 245, 254); }
RgbaColour ColourSlate() { return MakeColour(38, 50, 56); }

}  // namespace primavera
