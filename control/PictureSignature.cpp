/*
 * Forwards to HasPictureSignature, which judges only the first count bytes.
 */
#include "control/PictureSignature.h"

#include "base/PictureHeader.h"

bool LooksLikePicture(const BYTE* bytes, size_t count)
{
    return HasPictureSignature(bytes, count);
}
