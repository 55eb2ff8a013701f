#pragma once
// Encoding the drawn images: PNG through cairo, JPEG through libjpeg.
#include <string>

#include "Paint.h"

namespace art {

// level: zlib compression level (1 fast ... 9 small).
std::string EncodePng(Canvas& canvas, int level = 6);
std::string EncodeJpeg(Canvas& canvas, int quality);
// Writes the bytes unless the file already holds exactly them; false on failure.
bool WriteIfChanged(const std::string& path, const std::string& bytes);

} // namespace art
