// The windows' layouts are given in twips (1440 to the inch); the screen decides the pixels.
#pragma once

namespace trovex::app {

// Twips to pixels at dpi dots per inch, rounded to the nearest pixel.
int TwipsToPixels(int twips, int dpi);

// The primary screen's logical dots per inch; 96 without a screen.
int ScreenDpi();

}  // namespace trovex::app
