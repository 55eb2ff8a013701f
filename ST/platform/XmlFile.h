#pragma once
// XML documents on disk, read through the checked file reader and written
// beside their target and renamed into place.
#include <pugixml.hpp>

#include <string>

namespace ZEM {

// Parses a file as pugixml's load_file would, but a folder, device or
// oversized file where the file is expected is refused (status
// file_not_found or io_error, with a line on standard output), never read.
pugi::xml_parse_result LoadXmlFile(pugi::xml_document& doc, const std::string& path,
                                   unsigned options = pugi::parse_default,
                                   pugi::xml_encoding encoding = pugi::encoding_auto);

// Writes the document to a temporary file beside path and renames it over
// path, so the old file stays whole until the new one is. False on failure,
// with a line on standard output and the old file untouched.
bool SaveXmlFile(const pugi::xml_document& doc, const std::string& path, const char* indent = "\t",
                 unsigned flags = pugi::format_default, pugi::xml_encoding encoding = pugi::encoding_utf8);

} // namespace ZEM
