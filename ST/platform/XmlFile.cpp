/*
 * Reads and writes pugixml documents through iFile: loading parses from memory what the bounded
 * reader returns, and saving builds the whole text in memory before handing it to ifile's durable
 * write.
 */
#include "platform/XmlFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <sstream>

#include "platform/iFile.h"
#include "app/Log.h"
#include "app/TestLog.h"

namespace ZEM {

pugi::xml_parse_result LoadXmlFile(pugi::xml_document& doc, const std::string& path, unsigned options,
                                   pugi::xml_encoding encoding) {
    // Reset first, so every failure leaves an empty document.
    doc.reset();
    std::string bytes, why;
    if (!iFile::ReadFileBounded(path, bytes, iFile::kMaxFileSize, &why)) {
        pugi::xml_parse_result result;
        struct stat st;
        // The stat only sorts the failure: a missing path or one that is not a regular file
        // reports file_not_found, anything else io_error.
        const bool exists = stat(path.c_str(), &st) == 0;
        const bool missing = !exists && errno == ENOENT;
        result.status = missing || (exists && !S_ISREG(st.st_mode)) ? pugi::status_file_not_found
                                                                     : pugi::status_io_error;
        // A missing file is the callers' ordinary case; anything else is damage.
        if (!missing) ZEM::Log(ZEM::LogLevel::Error, "Not read %s: %s\n", path.c_str(), why.c_str());
        return result;
    }
    // load_buffer copies the bytes, so the local string may go.
    return doc.load_buffer(bytes.data(), bytes.size(), options, encoding);
}

bool SaveXmlFile(const pugi::xml_document& doc, const std::string& path, const char* indent, unsigned flags,
                 pugi::xml_encoding encoding) {
    // Nothing touches the disk until the whole text exists.
    std::ostringstream text;
    doc.save(text, indent, flags, encoding);
    const std::string bytes = text.str();
    std::string error;
    if (ifile.WriteFileAtomic(path.c_str(), bytes.data(), bytes.size(), true, &error) != 0) {
        ZEM::Log(ZEM::LogLevel::Error, "Not saved %s\n", error.c_str());
        ZEM::TestLog("not-saved", "why=%s", error.c_str());
        return false;
    }
    return true;
}

} // namespace ZEM
