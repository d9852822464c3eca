// Where a tool's page (--picture FILE) may go, and its writing there: a page replaces only a
// page of korvel's tools (one that carries kPageMarker in its first bytes) or takes a name
// where there is nothing. korvel.ini, its copies, korvel.exe and the tools are never replaced,
// however the name is spelled (they are told by the file's identity), nor a device, a folder
// or any other file. The page is written whole to a new file created under a name with a
// random part, beside the target, which then takes the target's place in one step; that file
// is removed only while it is still the one the run created.
#pragma once

#include <string>
#include <vector>

#include "platform/tools/code_page.h"
#include "platform/tools/new_files.h"
#include "tools_shared/messages.h"

namespace korvel::tools {

// The mark each page of the tools carries in its head (page_frame's write_page_start).
constexpr const char* kPageMarker = "<meta name=\"generator\" content=\"korvel-tools-page\">";
// How many of a file's first bytes are searched for it.
constexpr std::size_t kPageMarkerReach = 512;

// The files a page never takes, beside the settings file at settings_path: its copies
// (.bak, .bak2 to .bak9), korvel.exe at launcher_path, and both tools in the folders given
// (each with a separator at its end).
std::vector<std::string> files_a_page_never_takes(const std::string& settings_path, const std::string& launcher_path,
                                                  const std::vector<std::string>& tool_folders);

// Why no page may be written at path, in the words of say (the paths named read through
// code_page); "" when it may. kept: as files_a_page_never_takes gives them. Notes (a file a
// stopped run left beside it, which stays as it is) go to notes.
std::string page_refusal(NewFiles& files, const std::string& path, const std::vector<std::string>& kept,
                         const Messages& say, const CodePage& code_page, std::string* notes = nullptr);

// The page written at path as above; false with why in said (a whole line) when it was not.
bool write_page_file(NewFiles& files, const std::string& path, const std::string& page,
                     const std::vector<std::string>& kept, const Messages& say, const CodePage& code_page,
                     std::string& said);

// A new file of the run's own beside path: path + "." + eight random hex digits + ending,
// created new (a name that is taken, link or not, is passed over for another). kNoNewFile
// when none could be made (files_error tells why); name and made then hold nothing useful.
NewFileHandle create_beside(NewFiles& files, const std::string& path, const std::string& ending, std::string& name,
                            FileIdentity& made);

// The new files a stopped run may have left beside path: path + ending (the fixed name of
// earlier versions) and path + "." + eight hex digits + ending (create_beside's), letter case
// ignored, as full paths in the folder's order.
std::vector<std::string> leftovers_beside(NewFiles& files, const std::string& path, const std::string& ending);
// The same among the names of path's folder, listed already.
std::vector<std::string> leftovers_among(const std::vector<std::string>& names, const std::string& path,
                                         const std::string& ending);

}  // namespace korvel::tools
