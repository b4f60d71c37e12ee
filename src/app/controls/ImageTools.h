#pragma once

#include <QImage>

class QWidget;

// The colour depth of the screen that shows window (bits per pixel); 32
// when the window is not on a screen yet. The toolbar uses its 24-bit
// images only above 8 bits.
int qelGetBitPerPixel(const QWidget *window);

// A faded copy of a toolbar image for disabled buttons: pixels of the
// transparent colour become transparent, every other pixel keeps percent
// of its colour and takes the rest from white.
QImage qelImageCopyAsSpecificBlend(const QImage &image, int percent, QRgb transparent);
