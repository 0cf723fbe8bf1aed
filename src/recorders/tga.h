// Writes TGA pictures.
#pragma once

#include "recorders/new_file.h"
#include "recorders/picture.h"

// 16 bits a pixel, uncompressed.
void Tga_Write16(NewFile& file, const TrueColorPicture& picture);

// Colour-mapped and run-length coded.
void Tga_Write8(NewFile& file, const IndexedPicture& picture);
