// The instrument-type table against its artwork folders: every code in exactly one
// folder, every row a well-formed artwork path, nothing past the last code.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>
#include "aircraft/ins_path.h"

namespace {
// The name is the path below "cockpit:", with ':' between nested folders. The list is written out
// independently of ins_path, so a row moved to another folder has to be changed in both places.
struct Folder {
    const char* name;
    std::vector<int> codes;
};

// The artwork tree, folder by folder with the codes whose art lives there.
const Folder folders[] = {
    {"annunciators", {138, 355, 356, 357, 358, 359, 360, 361, 362, 363, 364, 365, 366, 367, 368, 376, 386, 498}},
    {"autopilot:autopilot annunciators", {272, 273, 275, 276, 277, 278, 279, 280, 281, 402, 444}},
    {"autopilot:autopilot engage", {242, 243, 244, 245, 246, 247, 251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 261, 262, 263, 264, 265, 266, 267, 268, 269, 270, 271, 399, 400, 401, 441, 442, 443}},
    {"autopilot:autopilot select", {282, 283, 284, 285, 286, 287, 288, 289, 290, 291, 292, 293, 455, 476, 489, 490, 491, 492, 493, 494, 495, 496, 497}},
    {"buttons", {2, 5, 6, 7, 10, 11, 13, 14, 17, 18, 19, 29, 30, 37, 377, 389, 403, 450, 459, 473}},
    {"buttons:engine", {8, 9, 15, 16, 31, 32, 411, 413, 414, 446, 447, 457}},
    {"buttons:fuel", {12, 33, 38, 393, 394, 395, 396, 398}},
    {"buttons:landing gear", {20, 21, 22, 23, 379, 486, 487, 530, 531}},
    {"buttons:lights", {1, 387, 388, 436, 456}},
    {"buttons:rockets", {380, 381, 382, 383, 384, 385}},
    {"buttons:starter", {34, 35, 36}},
    {"clocks", {340, 341, 342, 343, 344, 345, 346}},
    {"compass", {106, 107, 108}},
    {"de-ice", {3, 4, 466, 467, 468, 469, 470, 471, 472}},
    {"ECAM", {193, 194, 195, 206, 207, 208, 209, 210}},
    {"ECAM:mode ENG:engine linear", {573, 574, 575, 576, 577, 578, 579, 580, 581, 582}},
    {"ECAM:mode ENG:engine round", {196, 197, 198, 199, 200, 201, 202, 203, 204, 205}},
    {"EFIS", {28, 192, 369, 370, 415, 488}},
    {"EFIS:EFIS elements engine", {404, 405, 406, 407, 408, 409, 410, 465, 534, 535}},
    {"EFIS:EFIS elements primary", {166, 167, 168, 169, 170, 171, 172, 181, 484, 584}},
    {"EFIS:EFIS elements supplement", {173, 174, 175, 176, 177, 178, 179, 180, 182, 183, 184, 191, 445, 451, 452, 586}},
    {"EFIS:EFIS maps", {185, 186, 187, 371, 372, 373}},
    {"EFIS:EFIS panels", {157, 158, 159, 160, 161, 162, 163, 164, 165}},
    {"EFIS:orbiter", {188, 189, 190}},
    {"engine", {322, 323}},
    {"engine:engine number", {315, 316, 317, 318, 319, 320, 321, 464, 536, 537}},
    {"engine:engine round", {294, 295, 296, 297, 298, 299, 300, 461, 538, 539}},
    {"engine:engine round dig", {301, 302, 303, 304, 305, 306, 307, 462, 540, 541}},
    {"engine:engine supplement", {324, 325, 326, 327, 328, 412, 585}},
    {"engine:engine tapes", {308, 309, 310, 311, 312, 313, 314, 463, 542, 543}},
    {"fuel", {347, 348, 349, 350}},
    {"handles", {47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 391, 392, 453, 458}},
    {"HUD", {553, 554, 555, 556, 557, 558, 559, 560, 561, 562, 563, 564, 565, 566, 567, 568, 569, 570, 571, 572}},
    {"nav displays:ADFs", {44, 45, 133, 136, 139, 142, 143, 144, 145, 146, 147, 148, 149, 150, 509, 510, 511, 512}},
    {"nav displays:DMEs", {546, 547, 548, 549}},
    {"nav displays:RMIs", {26, 27, 151, 152, 153, 154, 155, 156, 550, 551, 552}},
    {"nav displays:VORs", {131, 132, 480, 481, 482, 483, 544, 545}},
    {"pressurization", {416, 417, 418, 419, 420, 421, 499}},
    {"radios", {211, 212, 213, 214}},
    {"radios:DME", {235, 236, 237, 238, 454}},
    {"radios:GPS FMS", {232, 233, 234, 374, 390}},
    {"radios:NAV COM", {215, 216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 474}},
    {"radios:transponder", {239, 240, 241, 475}},
    {"rheostats", {39, 40, 41, 42, 43, 248, 249, 250, 274, 375, 500, 501, 502, 503, 504, 505, 506, 507, 508, 513, 514}},
    {"standard six:airspeed", {74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 134, 135, 378, 437, 527}},
    {"standard six:altimeters", {46, 94, 95, 96, 97, 98, 99, 100, 137, 334, 335, 336, 515, 516, 525, 526}},
    {"standard six:artificial horizons", {90, 91, 92, 93, 448, 460, 477, 517, 518, 520, 521, 522, 523, 524, 532}},
    {"standard six:DGs", {109, 478, 479, 519, 528}},
    {"standard six:HSIs", {24, 25, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 140, 583}},
    {"standard six:turn slip", {101, 102, 103, 104, 105}},
    {"standard six:vertical speed", {122, 123, 124, 125, 126, 127, 128, 129, 130, 440, 529}},
    {"supplement", {0, 141, 329, 330, 331, 332, 333, 337, 338, 339, 351, 352, 353, 354, 397, 449, 485, 533}},
    {"trim", {66, 67, 68, 69, 70, 71, 72, 73}},
    {"weapons", {422, 423, 424, 425, 426, 427, 428, 429, 430, 431, 432, 433, 434, 435, 438, 439}},
};

// Everything before the last ':', so "cockpit:buttons:lights:but_land_light.png" gives
// "cockpit:buttons:lights". A row without a ':' gives an empty string, which matches no folder in
// the list.
std::string folder_of(const char* row)
{
    const char* last = strrchr(row, ':');
    return last ? std::string(row, last - row) : std::string();
}
}  // namespace

// Works in two passes: the first checks each listed code against its row and tallies it, the
// second looks for codes whose tally is not one.
TEST(InsPath, EveryCodeLivesInExactlyOneFolder)
{
    std::vector<int> seen(INS_TYPES, 0);
    for (const Folder& f : folders) {
        for (int c : f.codes) {
            // The range checks are ASSERTs because the code indexes both seen and ins_path right
            // after; a code outside the table must end the test before that happens.
            ASSERT_GE(c, 0);
            ASSERT_LT(c, INS_TYPES);
            seen[c]++;
            EXPECT_EQ(folder_of(ins_path[c]), std::string("cockpit:") + f.name) << "code " << c;
        }
    }
    // A tally of 0 means a code in the table that no folder lists, and 2 means a code listed
    // twice. The folder comparison alone would notice neither a gap nor a repeat within one
    // folder.
    for (int c = 0; c < INS_TYPES; c++) EXPECT_EQ(seen[c], 1) << "code " << c;
}

TEST(InsPath, RowsAreArtworkPaths)
{
    std::set<std::string> paths;
    for (int c = 0; c < INS_TYPES; c++) {
        const char* r = ins_path[c];
        // The search for the terminator is bounded by the row's size, so a row filled to its last
        // byte does not run on into the next one.
        const size_t n = strnlen(r, sizeof ins_path[c]);
        // Has to stop the test, since the string functions below rely on a terminator inside the
        // row.
        ASSERT_LT(n, sizeof ins_path[c]) << "code " << c;
        EXPECT_EQ(strncmp(r, "cockpit:", 8), 0) << r;
        // "cockpit:" is 8 characters and ".png" is 4, so anything over 12 has something between
        // them. It also keeps the n - 4 and n - 5 positions below within the row.
        ASSERT_GT(n, 12u) << "code " << c;
        EXPECT_STREQ(r + n - 4, ".png") << r;
        // Two separators in a row would mean a folder with no name.
        EXPECT_EQ(strstr(r, "::"), nullptr) << r;
        EXPECT_EQ(strchr(r, '/'), nullptr) << r;   // ':' is the only separator
        // The character before ".png" must belong to a file name; "cockpit:fuel:.png" would pass
        // the length and ending checks but fail here.
        EXPECT_NE(r[n - 5], ':') << r;
        // insert reports false in second when the text is already in the set. Whole paths are
        // compared, so codes 464 and 465 may both use dig_RPM_engine.png because their folders
        // differ.
        EXPECT_TRUE(paths.insert(r).second) << "two codes share " << r;
    }
}

// The other tests would still pass if two codes of the same folder exchanged their rows, since
// folder and form stay right. Fixing some full paths catches such a swap for these codes.
TEST(InsPath, NamedRows)
{
    // Codes whose names the aircraft files and the instruments rely on, three art sets of
    // one handle among them.
    const struct {
        int code;
        const char* path;
    } cases[] = {
        {0, "cockpit:supplement:tailnum.png"},
        {1, "cockpit:buttons:lights:but_land_light.png"},
        {20, "cockpit:buttons:landing gear:but_gear_handle_GA.png"},
        {21, "cockpit:buttons:landing gear:but_gear_handle_HM.png"},
        {486, "cockpit:buttons:landing gear:but_gear_handle_BC.png"},
        {106, "cockpit:compass:compass_GA.png"},
        {166, "cockpit:EFIS:EFIS elements primary:el_horizon.png"},
        {188, "cockpit:EFIS:orbiter:ORBITER_prim.png"},
        {349, "cockpit:fuel:Fuel_Round_twin_GA.png"},
        {464, "cockpit:engine:engine number:dig_RPM_engine.png"},
        {465, "cockpit:EFIS:EFIS elements engine:dig_RPM_engine.png"},
        {583, "cockpit:standard six:HSIs:HSI_glass_Sandel.png"},
        {586, "cockpit:EFIS:EFIS elements supplement:el_baro.png"},
    };
    // Compares the text, not the addresses, and includes the exact case of the letters, as in
    // Fuel_Round_twin_GA.png.
    for (const auto& k : cases) EXPECT_STREQ(ins_path[k.code], k.path);
}

// The table has room for 1200 rows but codes end at INS_TYPES - 1, so the remainder must be empty
// strings. A row added without raising INS_TYPES shows up here.
TEST(InsPath, NoRowsPastTheLastCode)
{
    for (int c = INS_TYPES; c < 1200; c++) EXPECT_EQ(ins_path[c][0], 0) << "code " << c;
    // Both sides of each limit: just below zero, the first unused code, the table's last row, one
    // past it, and a value far outside.
    const int bad[] = {-2, -1, INS_TYPES, 1199, 1200, 1 << 30};
    // An unusable code yields an empty string and not a null pointer, so a caller can treat the
    // result as text in either case. The -1 that the aircraft reader stores for an invalid
    // instrument type is one of these codes.
    for (int c : bad) EXPECT_STREQ(ins_row(c), "") << c;
    // Compares pointers: for a valid code the function hands out the table's own row, not a copy.
    EXPECT_EQ(ins_row(90), ins_path[90]);
}
