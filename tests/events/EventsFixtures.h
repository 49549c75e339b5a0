/*
 * Helpers shared by the events tests: the path of the data folder, a formatter that turns
 * eventsOfMonth's occurrences into comparable text lines, and a temporary folder that tests write
 * fixture files into.
 */
#pragma once

#include "events/Events.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace pluvane::fixtures {

// PLUVANE_TEST_DATA_DIR comes from the build, and fixture names are appended straight after the
// trailing slash.
inline const std::string eventsDataDir = std::string(PLUVANE_TEST_DATA_DIR) + "/events/";

// The occurrences as the renderer lists them, "YYYY-MM-DD<TAB>text".
inline std::vector<std::string> listed(const std::vector<events::EventOccurrence>& occurrences)
{
    std::vector<std::string> lines;
    for (const events::EventOccurrence& o : occurrences) {
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(o.date.year()),
            static_cast<unsigned>(o.date.month()), static_cast<unsigned>(o.date.day()));
        lines.push_back(std::string(date) + '\t' + o.text);
    }
    return lines;
}

inline std::vector<std::string> listedMonth(
    const std::vector<std::string>& files, int year, unsigned month, const events::CalendarZone& zone)
{
    return listed(events::eventsOfMonth(files, std::chrono::year { year } / std::chrono::month { month }, zone));
}

// A folder of its own for a test's files, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder()
    {
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array; when it
        // fails the path is left empty.
        char pattern[] = "/tmp/pluvane-events-XXXXXX";
        m_path = ::mkdtemp(pattern) ? pattern : "";
    }
    ~ScratchFolder() { std::filesystem::remove_all(m_path); }
    // Copying is deleted so that only one object removes the folder.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = m_path + "/" + name;
        // Binary mode writes the bytes exactly as given, including NUL and invalid UTF-8; the path
        // is returned whether or not the file could be opened.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (f) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return path;
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace pluvane::fixtures
