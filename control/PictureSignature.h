// Whether a file's first bytes are those of a picture format the picture
// list can decode (bitmap, PNG, JPEG, GIF, TIFF, icon, metafiles). A file
// is judged by reading its first bytes only: the picture list does so
// before it reads the rest (CGridPictureList::AddDecodablePictureFile).
#pragma once

#include "base/WinTypes.h"

#include <cstddef>

bool LooksLikePicture(const BYTE* bytes, size_t count);
