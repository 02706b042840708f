// Forwarders to the simulator's services and the utilities around them.
#pragma once
#include <string>
#include <vector>

void HKU_repress_held_buttons();
// Entries of folder matching pattern ("*.*" every entry, "*.ext" the suffix in any case),
// "." and ".." left out, sorted by byte value. An unreadable folder gives none.
std::vector<std::string> HKU_list_folder(const std::string& folder, const char* pattern);
void HKU_fix_separators(char* path);
