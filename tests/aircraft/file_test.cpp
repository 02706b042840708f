// Aircraft files: the image round trip in either byte order, and every way a file
// or a path can be bad.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include "aircraft/acf.h"
#include "aircraft/acf_parts.h"
#include "aircraft/airfoil.h"
#include "shell/alert.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"
#include "tests/aircraft/acf_fixture.h"
#include "world/objects.h"

namespace fs = std::filesystem;

// The object list, recorded: what the reader asked of it, and the index it answers.
namespace {
// One recorded request. The path is held as a std::string, so it stays readable after the caller's
// char buffer has changed or gone.
struct ObsCall { std::string path; int type = 0, build = 0; };
// Shared by the whole test program and filled by any read that asks for an object, so a test that
// counts calls has to clear it first.
std::vector<ObsCall> obs_calls;
// What build_obs answers. The resting value -1 stands for no object, and a test that changes it
// puts -1 back so that later reads see no cockpit.
int obs_answer = -1;
}  // namespace

// Takes the place of the object list's own function in this test program: it loads nothing,
// ignores the four floats, notes the request and returns obs_answer.
int build_obs(float, float, float, float, char* basic_path, int object_type, int build_type)
{
    obs_calls.push_back({basic_path, object_type, build_type});
    return obs_answer;
}

namespace {
// The fixture aircraft with every float and text field of the image made distinct,
// the way an edited aircraft leaves the editor (automatic settings applied).
void patterned_plane(int p)
{
    // The fields are found through the veh_fields table by kind and byte offset, so a field added
    // to that table is patterned without a change here.
    veh_struct& v = veh[p];
    FIX_plane(v);
    unsigned char* image = reinterpret_cast<unsigned char*>(&v);
    for (int f = 0; f < veh_field_count; f++) {
        const veh_field_info& fi = veh_fields[f];
        if (fi.kind == 'f') {
            float* x = reinterpret_cast<float*>(image + fi.offset);
            // Only zeros are replaced, which keeps the fixture's geometry usable. The value
            // follows from the byte offset: offset 1000 gives 1000 % 997 = 3 and so 1.75. The
            // range is 1.0 to 250.0, never zero, so a dropped or displaced float is likely to show
            // up in a comparison.
            for (uint32_t n = 0; n < fi.count; n++)
                if (x[n] == 0.0f) x[n] = 1.0f + (float)((fi.offset + 4 * n) % 997) * 0.25f;
        } else if (fi.kind == 'c' && strcmp(fi.name, "xchr_overflow") == 0) {
            // Raw bytes rather than text: 1, 8, 15 and so on, wrapping at 256, so n = 37 gives 260
            // and is stored as 4. Zero and values above 127 both occur, which shows that this area
            // is carried byte for byte and not treated as a string.
            for (uint32_t n = 0; n < fi.count; n++) image[fi.offset + n] = (unsigned char)(n * 7 + 1);
        } else if (fi.kind == 'c' && strcmp(fi.name, "name") && strcmp(fi.name, "path")) {
            // text arrays: a short terminated text in each row of 40 or 500 bytes
            const uint32_t row = (fi.count % 500 == 0) ? 500 : 40;
            // Whole rows only: a text field shorter than 40 bytes gives zero rows and keeps what
            // the fixture put there.
            for (uint32_t r = 0; r < fi.count / row; r++) {
                char* t = reinterpret_cast<char*>(image + fi.offset + r * row);
                // Rows that already hold text are left alone. The number is at most 99998, so "t"
                // plus five digits plus the terminator fills exactly the 7 bytes allowed.
                if (t[0] == 0) snprintf(t, row < 7 ? row : 7, "t%u", (fi.offset + r) % 99999);
            }
        } else if (fi.kind == 'b') {
            image[fi.offset] = 1;
        }
    }
    // This has to come last, so that the automatic settings work from the patterned values and are
    // not patterned over afterwards.
    ACF_autoset(p);
}

// IO_acf finds its file through the slot's path, so every save or load here is preceded by setting
// it. The argument is relative to the Aircraft folder and uses ':' between folders.
void name_slot(int p, const std::string& under_aircraft)
{
    const std::string path = FIX_acf_path(under_aircraft);
    snprintf(veh[p].path, sizeof veh[p].path, "%s", path.c_str());
    // A ':' is an ordinary character to std::filesystem on this platform, so "Test:Round Trip.acf"
    // is kept whole as the name; only a '/' would be cut at.
    snprintf(veh[p].name, sizeof veh[p].name, "%s", fs::path(under_aircraft).filename().c_str());
}

// Every 4-byte number of the image reversed, by the text and int8 areas of the file
// table rather than by the field list under test.
std::string foreign_image(std::string img)
{
    struct Area { size_t from, to; };
    // Half-open byte ranges whose bounds are all multiples of 4, so a 4-byte word lies wholly
    // inside or wholly outside. The last one ends at 647096, the end of the image.
    const Area text[] = {{4, 2044}, {11244, 22924}, {625700, 637700}, {646096, 647096}};
    for (size_t o = 0; o < img.size(); o += 4) {
        bool skip = false;
        for (const Area& a : text) skip = skip || (o >= a.from && o < a.to);
        // Swapping the outer and then the inner pair reverses the word: 01 02 03 04 becomes 04 03
        // 02 01. Doing it twice restores the image.
        if (!skip) std::swap(img[o], img[o + 3]), std::swap(img[o + 1], img[o + 2]);
    }
    return img;
}

// Builds the five bytes in front of the image: a letter, then a 4-byte version. On a little-endian
// machine 740 is stored as E4 02 00 00, and as 00 00 02 E4 when foreign is set.
std::string header(char letter, int32_t version, bool foreign)
{
    std::string h(5, 0);
    h[0] = letter;
    uint32_t v = (uint32_t)version;
    if (foreign) v = __builtin_bswap32(v);
    // The version starts at the odd offset 1, so it is copied bytewise instead of being stored
    // through an integer pointer.
    memcpy(&h[1], &v, 4);
    return h;
}

// The leading part of the slot, which is what a file holds after its header. Run-time members lie
// outside the comparison and are checked separately by the tests that care.
std::string image_of(int p) { return std::string(reinterpret_cast<const char*>(&veh[p]), VEH_IMAGE_BYTES); }
}  // namespace

TEST(AcfFile, WriteThenReadGivesTheSameImage)
{
    FixFolder dir;
    FixAlerts alerts;
    patterned_plane(0);
    name_slot(0, "Test:Round Trip.acf");
    fs::create_directories(dir.app + "Aircraft/Test");
    veh[0].is_APL = 5;   // the writer always stores 0
    ASSERT_EQ(IO_acf(1, 0, 0), 1);
    // The streamed text is evaluated only when the expectation fails, so got[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(alerts.got.empty()) << alerts.got[0].l1;
    const std::string file = dir.bytes(dir.app + "Aircraft/Test/Round Trip.acf");
    // 5 header bytes plus 647096 image bytes.
    ASSERT_EQ(file.size(), 647101u);
    EXPECT_EQ(file.substr(0, 5), header('i', 740, false));
    EXPECT_EQ(file.substr(5, 4), std::string(4, 0));
    // Taken after the save, so memory and file must agree on whatever the writer settled,
    // including is_APL going from 5 to 0.
    const std::string wrote = image_of(0);
    EXPECT_TRUE(file.substr(5) == wrote);
    // A save goes through a ".tmp" file beside the target, and a successful one must not leave it
    // behind.
    EXPECT_FALSE(fs::exists(dir.app + "Aircraft/Test/Round Trip.acf.tmp"));

    veh[0].a_xyz[3][2][1][0] = 7.0f;   // run-time members are zeroed (or loaded) by a read
    // A mark in every part's table. After the read each must be gone, whether the part is absent
    // and zeroed or present and loaded from its airfoil files.
    for (auto& a : veh[0].afl) a.clM[0][0] = 3.0f;
    ASSERT_EQ(IO_acf(0, 0, 0), 1);
    EXPECT_TRUE(image_of(0) == wrote);
    EXPECT_EQ(veh[0].a_xyz[3][2][1][0], 0.0f);
    for (const auto& a : veh[0].afl) EXPECT_NE(a.clM[0][0], 3.0f);
    EXPECT_EQ(veh[0].cockpit_M, -1);
    EXPECT_TRUE(alerts.got.empty());
}

TEST(AcfFile, TheCallersNameAndPathSurviveAndDerivedFieldsAreRecomputed)
{
    FixFolder dir;
    FixAlerts alerts;
    FIX_plane(veh[1]);
    for (int e = 0; e < 10; e++) veh[1].flap[8][e] = veh[1].flap[9][e] = 0;
    veh[1].flapEQ = 1;   // stored, but nothing flaps
    veh[1].s[8][0] = 1234.0f;
    name_slot(1, "a.acf");
    ASSERT_EQ(IO_acf(1, 1, 0), 1);

    // With the slot wiped, whatever is in it after the read came from the file or was computed.
    // The path has to be set again because the read needs it to find the file.
    memset(&veh[1], 0, sizeof veh[1]);
    name_slot(1, "a.acf");
    // Differs from the "a.acf" stored in the file, so the check below can tell whose name won.
    snprintf(veh[1].name, sizeof veh[1].name, "caller's name");
    ASSERT_EQ(IO_acf(0, 1, 0), 1);
    EXPECT_STREQ(veh[1].name, "caller's name");
    EXPECT_EQ(std::string(veh[1].path), FIX_acf_path("a.acf"));
    EXPECT_EQ(veh[1].flapEQ, 0);
    // The area of a trapezoid: 15 / 5 = 3 wide with a mean chord of (5.0 + 4.8) / 2 = 4.9, which
    // makes 14.7. The 1234 set before the save must not come back.
    EXPECT_FLOAT_EQ(veh[1].s[8][0], 15.0f * (5.0f + 4.8f) * 0.5f / 5.0f);
}

TEST(AcfFile, AForeignByteOrderReadsToTheSameNumbersAndText)
{
    FixFolder dir;
    FixAlerts alerts;
    patterned_plane(0);
    name_slot(0, "home.acf");
    ASSERT_EQ(IO_acf(1, 0, 0), 1);
    const std::string home = image_of(0);

    // The header is cut off because each case below puts its own in front.
    std::string foreign = foreign_image(dir.bytes(dir.app + "Aircraft/home.acf").substr(5));
    // The writer stored 0 here and a reversed 0 is still 0, so the image has to be marked by hand.
    // A non-zero is_APL is what makes the reader swap.
    foreign[3] = 1;   // is_APL 1 in the other byte order
    struct Case { const char* file; char letter; bool foreign_version; };
    const Case cases[] = {{"a-side.acf", 'a', true}, {"i-letter.acf", 'i', false}};   // the letter does not decide
    for (const Case& c : cases) {
        dir.put(dir.app + "Aircraft/" + c.file, header(c.letter, 740, c.foreign_version) + foreign);
        memset(&veh[2], 0, sizeof veh[2]);
        name_slot(2, c.file);
        ASSERT_EQ(IO_acf(0, 2, 0), 1) << c.file;
        EXPECT_EQ(veh[2].is_APL, 1) << c.file;   // stays non-zero in memory
        std::string got = image_of(2);
        // is_APL is 1 here and 0 in the home image, so it is blanked before the comparison.
        got.replace(0, 4, std::string(4, 0));
        got.replace(4, 1000, home.substr(4, 1000));   // name and path are the caller's
        EXPECT_TRUE(got == home) << c.file;
        // Numbers and text are also checked against the fixture's known values, so the test does
        // not rest on the image comparison alone.
        EXPECT_FLOAT_EQ(veh[2].m_max, 2400.0f);
        EXPECT_STREQ(veh[2].tailnum, "N1234");
    }

    // The next write stores the native order again.
    ASSERT_EQ(IO_acf(1, 2, 0), 1);
    EXPECT_EQ(dir.bytes(dir.app + "Aircraft/i-letter.acf").substr(5, 4), std::string(4, 0));
}

// The reverse of the case above: the letter 'a' and a reversed version in the header, but a native
// image. Swapping on the strength of the header would scramble it.
TEST(AcfFile, AnImageWithIsAPLZeroIsNeverSwapped)
{
    FixFolder dir;
    FixAlerts alerts;
    patterned_plane(0);
    name_slot(0, "native.acf");
    ASSERT_EQ(IO_acf(1, 0, 0), 1);
    const std::string img = image_of(0);
    dir.put(dir.app + "Aircraft/native-a.acf", header('a', 740, true) + img);
    name_slot(0, "native-a.acf");
    ASSERT_EQ(IO_acf(0, 0, 0), 1);
    std::string got = image_of(0);
    // The file still carries the name and path of native.acf while the slot was renamed, so those
    // 1000 bytes are left out of the comparison.
    got.replace(4, 1000, img.substr(4, 1000));
    EXPECT_TRUE(got == img);
}

TEST(AcfFile, BadFilesAreFailedReads)
{
    FixFolder dir;
    FixAlerts alerts;
    FIX_plane(veh[0]);
    name_slot(0, "good.acf");
    ASSERT_EQ(IO_acf(1, 0, 0), 1);
    const std::string good = dir.bytes(dir.app + "Aircraft/good.acf");

    struct Case { const char* what; std::string bytes; };
    // The cuts fall inside the header, right after it, 1000 bytes into the image and one byte
    // before its end. 741 is the nearest version above the accepted 740, and the text file begins
    // with a capital 'I', which is not the 'i' of a native file.
    const Case cases[] = {
        {"empty", ""},
        {"header cut", good.substr(0, 3)},
        {"header only", good.substr(0, 5)},
        {"image cut early", good.substr(0, 1005)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"newer version", header('i', 741, false) + good.substr(5)},
        {"version 7401", header('i', 7401, false) + good.substr(5)},
        {"unknown platform letter", "x" + good.substr(1)},
        {"a text file", "I\n740 version\n"},
    };
    for (const Case& c : cases) {
        dir.put(dir.app + "Aircraft/bad.acf", c.bytes);
        // Each case starts from a full aircraft plus a mark in a run-time member. Without this,
        // the zeros left by the previous failure would satisfy the checks.
        FIX_plane(veh[0]);
        veh[0].a_xyz[1][1][1][1] = 9.0f;
        name_slot(0, "bad.acf");
        EXPECT_EQ(IO_acf(0, 0, 0), 0) << c.what;
        EXPECT_EQ(veh[0].m_max, 0.0f) << c.what << ": nothing half-read is kept";
        EXPECT_EQ(veh[0].a_xyz[1][1][1][1], 0.0f) << c.what;
        EXPECT_EQ(std::string(veh[0].path), FIX_acf_path("bad.acf")) << c.what;
        EXPECT_STREQ(veh[0].name, "bad.acf") << c.what;
        EXPECT_EQ(veh[0].cockpit_M, -1) << c.what;
    }
    name_slot(0, "missing.acf");
    EXPECT_EQ(IO_acf(0, 0, 0), 0);
    EXPECT_TRUE(alerts.got.empty());
    // The first argument is 1 to write and 0 to read; anything else must fail. The same goes for
    // slot numbers 10 and -1.
    EXPECT_EQ(IO_acf(2, 0, 0), 0);
    EXPECT_EQ(IO_acf(0, 10, 0), 0);
    EXPECT_EQ(IO_acf(0, -1, 0), 0);
}

TEST(AcfFile, OnlyFilesInsideTheApplicationFolderAreRead)
{
    FixFolder dir;
    FixAlerts alerts;
    FIX_plane(veh[0]);
    name_slot(0, "inside.acf");
    ASSERT_EQ(IO_acf(1, 0, 0), 1);
    const std::string good = dir.bytes(dir.app + "Aircraft/inside.acf");
    // A valid aircraft, so a refusal can come only from where it lies and not from its contents.
    dir.put(dir.root + "/outside.acf", good);
    fs::create_symlink(dir.root + "/outside.acf", dir.app + "Aircraft/link-out.acf");
    fs::create_symlink(dir.app + "Aircraft/inside.acf", dir.app + "Aircraft/link-in.acf");
    // A link to a folder: "up:outside.acf" looks as if it stayed under Aircraft but leads to the
    // file outside.
    fs::create_symlink(dir.root, dir.app + "Aircraft/up");

    // The ways out are a direct path, parent steps, a linked file, a linked folder, and a sibling
    // folder whose name merely begins with "app". The last would pass a plain prefix comparison
    // that ignores the folder separator.
    const std::string refused[] = {
        dir.root + "/outside.acf",
        FIX_acf_path("..:..:outside.acf"),
        FIX_acf_path("link-out.acf"),
        FIX_acf_path("up:outside.acf"),
        dir.root + "/app-other/x.acf",
    };
    for (const std::string& path : refused) {
        FIX_plane(veh[4]);
        // Differs from the fixture's 2400, so an untouched slot can be told from a loaded one. A
        // refused path leaves the slot as it was, whereas a bad file clears it.
        veh[4].m_max = 1111.0f;
        snprintf(veh[4].path, sizeof veh[4].path, "%s", path.c_str());
        EXPECT_EQ(IO_acf(0, 4, 0), 0) << path;
        EXPECT_EQ(veh[4].m_max, 1111.0f) << path << ": the slot keeps what it had";
    }
    // A link as such is no reason to refuse: this one ends inside the application folder and must
    // load, replacing 1111 with 2400.
    snprintf(veh[4].path, sizeof veh[4].path, "%s", FIX_acf_path("link-in.acf").c_str());
    EXPECT_EQ(IO_acf(0, 4, 0), 1);
    EXPECT_EQ(veh[4].m_max, 2400.0f);
}

// The writer fills a temporary file first, so each failure before the old file is replaced must
// return 0 and leave that file's bytes alone.
TEST(AcfFile, AFailedSaveLeavesTheOldFileWhole)
{
    FixFolder dir;
    FixAlerts alerts;
    FIX_plane(veh[0]);
    name_slot(0, "keep.acf");
    ASSERT_EQ(IO_acf(1, 0, 0), 1);
    const std::string target = dir.app + "Aircraft/keep.acf";
    const std::string before = dir.bytes(target);

    // a disk that fills up on the way: the temporary file is the full device
    fs::create_symlink("/dev/full", target + ".tmp");
    // Changed so that a save which did get through would alter the file and be caught by the
    // comparison.
    veh[0].m_max = 3000.0f;
    EXPECT_EQ(IO_acf(1, 0, 0), 0);
    EXPECT_TRUE(dir.bytes(target) == before);

    // a folder that does not exist, and one where a file stands in the way
    name_slot(0, "nowhere:x.acf");
    EXPECT_EQ(IO_acf(1, 0, 0), 0);
    // A regular file where the path needs a folder, so nothing can be created beneath it.
    dir.put(dir.app + "Aircraft/plain", "x");
    name_slot(0, "plain:x.acf");
    EXPECT_EQ(IO_acf(1, 0, 0), 0);

    if (geteuid() != 0) {   // permissions bind everyone but root
        fs::create_directories(dir.app + "Aircraft/ro");
        name_slot(0, "ro:y.acf");
        ASSERT_EQ(IO_acf(1, 0, 0), 1);
        const std::string old = dir.bytes(dir.app + "Aircraft/ro/y.acf");
        // Without write permission on the folder no temporary file can be created in it, although
        // the old file can still be read for the comparison.
        fs::permissions(dir.app + "Aircraft/ro", fs::perms::owner_read | fs::perms::owner_exec);
        veh[0].m_max = 2000.0f;
        EXPECT_EQ(IO_acf(1, 0, 0), 0);
        EXPECT_TRUE(dir.bytes(dir.app + "Aircraft/ro/y.acf") == old);
    }
}

// Values are planted directly in a valid image, since the point is what the reader does with
// numbers and texts that only a damaged or foreign-made file would hold.
TEST(AcfFile, UnterminatedTextsAndWildCountsInAFile)
{
    FixFolder dir;
    FixAlerts alerts;
    FIX_plane(veh[0]);
    name_slot(0, "wild.acf");
    ASSERT_EQ(IO_acf(1, 0, 0), 1);
    std::string img = dir.bytes(dir.app + "Aircraft/wild.acf").substr(5);
    // Overwrites one int by field name and index; els with index 8 lands 32 bytes past the field's
    // offset. The name must exist in the field table, because the result is used without a check.
    auto put_i = [&](const char* field, int32_t val, int idx = 0) {
        memcpy(&img[VEH_find_field(field)->offset + 4 * idx], &val, 4);
    };
    auto fill = [&](const char* field) {
        const veh_field_info* f = VEH_find_field(field);
        // The whole field is filled with no zero byte, so neighbouring rows run into one another
        // until the reader ends them.
        memset(&img[f->offset], 'Z', f->count);
    };
    for (const char* t : {"name", "path", "tailnum", "author", "descrip", "Rafl0", "Tafl1", "wpn_name", "ICAO"}) fill(t);
    put_i("num_engines", 1 << 30);
    put_i("num_thrustpoints", -7);
    put_i("num_tanks", 99);
    put_i("flap_detents", 500);
    put_i("els", 1000, 8);
    put_i("steer_gear", -3);
    put_i("ins_type", 5000, 10);
    // NaN fails a finiteness test, while 3e38 passes it but overflows in almost any
    // multiplication. A reader that only rejected non-finite input would still produce infinite
    // areas.
    const float nan = NAN, huge = 3e38f;
    memcpy(&img[VEH_find_field("sweep1")->offset + 4 * 8], &nan, 4);
    memcpy(&img[VEH_find_field("sweep1")->offset + 4 * 9], &huge, 4);
    // Panel slot geometry that once overflowed the texture loader's conversions.
    auto put_f = [&](const char* field, float val, int idx) { memcpy(&img[VEH_find_field(field)->offset + 4 * idx], &val, 4); };
    // 3e9 is beyond the largest 32-bit int, 2147483647, so converting it unchecked would be
    // undefined. NaN, 1e30 and minus infinity have the same trouble, and -2 is a size that makes
    // no sense.
    put_f("ins_x", 3e9f, 11);
    put_f("ins_size", nan, 12);
    put_f("ins_size", 1e30f, 13);
    put_f("ins_y", -INFINITY, 14);
    put_f("ins_size", -2.0f, 15);
    dir.put(dir.app + "Aircraft/wild.acf", header('i', 740, false) + img);

    name_slot(0, "wild.acf");
    IO_acf(0, 0, 0);   // a broken design is refused in the simulator, read in the editors
    const veh_struct& v = veh[0];
    EXPECT_STREQ(v.name, "wild.acf");
    EXPECT_EQ(strlen(v.tailnum), 6u);
    EXPECT_EQ(strlen(v.author), 112u);
    EXPECT_EQ(strlen(v.ICAO), 39u);
    // Rows deep inside the arrays: each must be ended on its own, at its last byte, which leaves
    // 39 letters of 40 and 499 of 500. Ending only the field as a whole would give far longer
    // strings.
    EXPECT_EQ(strlen(v.Rafl0[40]), 39u);
    EXPECT_EQ(strlen(v.Tafl1[72]), 39u);
    EXPECT_EQ(strlen(v.wpn_name[23]), 499u);
    // Counts go to the nearest allowed value: 1 << 30 engines become 8 and -7 thrust points become
    // 0. An instrument code has no sensible nearest value, so 5000 becomes -1 instead.
    EXPECT_EQ(v.num_engines, 8);
    EXPECT_EQ(v.num_thrustpoints, 0);
    EXPECT_EQ(v.num_tanks, 3);
    EXPECT_EQ(v.flap_detents, 7);
    EXPECT_EQ(v.els[8], 10);
    EXPECT_EQ(v.steer_gear, 67);
    EXPECT_EQ(v.ins_type[10], -1);
    EXPECT_EQ(v.sweep1[8], 0.0f);
    // Geometry is limited the same way: 3e9 becomes 1024 and 1e30 becomes 4, while a NaN size
    // falls back to 1.
    EXPECT_EQ(v.ins_x[11], 1024.0f);
    EXPECT_EQ(v.ins_size[12], 1.0f);
    EXPECT_EQ(v.ins_size[13], 4.0f);
    EXPECT_EQ(v.ins_y[14], 0.0f);
    EXPECT_EQ(v.ins_size[15], 0.0f);
    // The loop can use els as its bound only because the 1000 in the file has already been cut to
    // 10.
    for (int k : {8, 9})
        for (int e = 0; e < v.els[k]; e++) EXPECT_TRUE(std::isfinite(v.s[k][e])) << k << " " << e;
}

TEST(AcfFile, ABrokenDesignAfterReading)
{
    FixFolder dir;
    FixAlerts alerts;
    FIX_plane(veh[0]);
    veh[0].Vne_kts = 0.0f;
    name_slot(0, "broken.acf");
    ASSERT_EQ(IO_acf(1, 0, 0), 1);   // the writer tells the designer and writes anyway
    ASSERT_EQ(alerts.got.size(), 1u);
    EXPECT_EQ(alerts.got[0].l1, "You entered a Vne of zero!");
    // The read must raise its own message, so the one from the save is removed before counting
    // again.
    alerts.got.clear();

    const int got = IO_acf(0, 0, 0);
    ASSERT_EQ(alerts.got.size(), 1u);
    EXPECT_EQ(alerts.got[0].type, ALERT_MESSAGE);
    EXPECT_EQ(got, APP_IS_SIM ? 0 : 1);   // the simulator refuses it, the editors keep it loaded
}

namespace {
// One slot of an airfoil file of the shipped set, read on its own.
airfoil_struct* shipped_foil(const char* name, int RT, int Re)
{
    // One buffer shared by all calls: the returned pointer is good until the next call, which
    // wipes it. A caller must finish with one airfoil before asking for another.
    static airfoil_struct a;
    memset(&a, 0, sizeof a);
    char path[500];
    EXPECT_LT(snprintf(path, sizeof path, "%s%s", afl_path, name), (int)sizeof path);
    EXPECT_EQ(IO_afl(0, &a, RT, Re, path), 700) << name;
    return &a;
}

// Compares the tables bit for bit. The Reynolds numbers are left out because loading an aircraft
// may replace them, as it does for part 18 below.
bool same_tables(const airfoil_struct& a, int RT, int Re, const airfoil_struct& ref)
{
    return memcmp(a.cl[RT][Re], ref.cl[RT][Re], sizeof a.cl[RT][Re]) == 0 &&
           memcmp(a.cd[RT][Re], ref.cd[RT][Re], sizeof a.cd[RT][Re]) == 0 &&
           memcmp(a.cm[RT][Re], ref.cm[RT][Re], sizeof a.cm[RT][Re]) == 0;
}
}  // namespace

TEST(AcfFile, TheAirfoilsOfEveryPresentPartAreLoaded)
{
    FixFolder dir;
    FixAlerts alerts;
    FIX_plane(veh[0]);
    snprintf(veh[0].Tafl0[18], 40, "Tail thin 9 Re1M.afl");   // the fin's tip: both
    snprintf(veh[0].Tafl1[18], 40, "Tail thin 9 Re1M.afl");   // at one Reynolds number
    name_slot(0, "foils.acf");
    ASSERT_EQ(IO_acf(1, 0, 0), 1);
    ASSERT_EQ(IO_acf(0, 0, 0), 1);
    EXPECT_TRUE(alerts.got.empty());
    const veh_struct& v = veh[0];

    // Zeroed static storage, so a whole-struct memcmp against it shows that not a single byte was
    // loaded.
    static const airfoil_struct zero{};
    for (int i = 0; i < VEH_FOIL_PARTS; i++) {
        // What counts as loaded depends on the program this test is built into: the briefing
        // program loads none, the others load the parts that are present.
        const bool loaded = APP_KIND != PROG_DOVEDOZ && have_this_part(0, i, 6);
        if (!loaded) {
            EXPECT_EQ(memcmp(&v.afl[i], &zero, sizeof zero), 0) << "part " << i << ": nothing loaded";
            continue;
        }
        // root low, root high, tip low, tip high, each from its own file
        const char* const names[4] = {v.Rafl0[i], v.Rafl1[i], v.Tafl0[i], v.Tafl1[i]};
        // k / 2 picks root or tip and k % 2 picks low or high Reynolds number, so k = 2 is the
        // tip's low table, read from Tafl0.
        for (int k = 0; k < 4; k++) {
            const airfoil_struct* ref = shipped_foil(names[k], k / 2, k % 2);
            EXPECT_TRUE(same_tables(v.afl[i], k / 2, k % 2, *ref)) << "part " << i << " slot " << k;
            // The two tip slots of part 18 are excepted, since both come from the same file and
            // their Reynolds numbers are widened to 0 and 99.9.
            if (i != 18 || k < 2) {
                EXPECT_EQ(v.afl[i].re_num[k / 2][k % 2], ref->re_num[k / 2][k % 2]);
            }
        }
        EXPECT_LT(v.afl[i].re_num[0][0], v.afl[i].re_num[0][1]) << "part " << i << ": two Reynolds numbers kept";
    }
    if (APP_KIND == PROG_DOVEDOZ) return;
    ASSERT_TRUE(have_this_part(0, 18, 6));
    EXPECT_EQ(v.afl[18].re_num[1][0], 0.0f) << "one Reynolds number: the pair spans every one";
    EXPECT_EQ(v.afl[18].re_num[1][1], 99.9f);
}

// A missing or unsound airfoil: the simulator refuses the aircraft as it refuses a broken
// design; the editors have shown a message and keep the aircraft; the briefing reads none.
TEST(AcfFile, AMissingOrUnsoundAirfoil)
{
    FixFolder dir;
    // Borrows the shared buffer, spoils one value and saves it under a new name. All of this has
    // to be done before shipped_foil is called again.
    airfoil_struct* neg = shipped_foil("Cambered 12 Re9M.afl", 0, 0);
    neg->cd[0][0][400] = -0.001f;
    char neg_path[500];
    EXPECT_LT(snprintf(neg_path, sizeof neg_path, "%sNegative drag.afl", afl_path), (int)sizeof neg_path);
    ASSERT_EQ(IO_afl(1, neg, 0, 0, neg_path), 700);
    // A parameter list cut short once ended the program through the scanners.
    dir.put(dir.app + "Airfoils/Cut params.afl", "I\n700 version\n1234 device type code\n3.1 0.12");

    struct Case { const char* what; const char* foil; const char* l1; };
    const Case cases[] = {
        {"missing", "nowhere.afl", "An airfoil file could not be found! The airfoil paths I checked are:"},
        {"not a plain name", "../Cambered 12 Re3M.afl", "This airfoil name is not a plain file name of at most 39 characters:"},
        {"negative drag", "Negative drag.afl", "I have found a NEGATIVE DRAG for this aifoil:"},
        {"cut parameters", "Cut params.afl", "This airfoil file's parameter list is cut short or holds a non-number:"},
    };
    for (const Case& c : cases) {
        for (int p : {0, 1}) {
            for (int fatal : {0, 1}) {
                // A fresh recorder for each combination, so the counts below belong to this read
                // alone.
                FixAlerts alerts;
                FIX_plane(veh[p]);
                // Part 16's root table at the high Reynolds number, which is slot [0][1] in the
                // checks below.
                snprintf(veh[p].Rafl1[16], 40, "%s", c.foil);
                name_slot(p, "missing.acf");
                ASSERT_EQ(IO_acf(1, p, 0), 1);
                const int got = IO_acf(0, p, fatal);
                const auto what = std::string(c.what) + " slot " + std::to_string(p) + " fatal " + std::to_string(fatal);
                if (!APP_IS_SIM) {
                    EXPECT_EQ(got, 1) << what;
                    EXPECT_TRUE(alerts.got.empty()) << what;
                    if (APP_KIND == PROG_DOVEDOZ) continue;
                    // the message was shown; the slot keeps what it held, the rest is loaded
                    const airfoil_struct& a = veh[p].afl[16];
                    EXPECT_NE(a.cl[0][0][360], 0.0f) << what;
                    EXPECT_NE(a.cl[1][1][380], 0.0f) << what;
                    // The capital 'N' singles out "Negative drag.afl"; "nowhere.afl" starts with a
                    // small one. That file could be read, so its table stays loaded with the bad
                    // value, while the other three leave the slot at zero.
                    if (c.foil[0] == 'N') {
                        EXPECT_EQ(a.cd[0][1][400], -0.001f) << what;
                    }
                    else EXPECT_EQ(a.cd[0][1][400], 0.0f) << what;
                    continue;
                }
                EXPECT_EQ(got, 0) << what;
                // Slot 1 without the fatal flag is refused silently. Slot 0 gets a message, and
                // the flag turns the alert fatal for either slot.
                if (p == 1 && !fatal) {
                    EXPECT_TRUE(alerts.got.empty()) << what << ": logged only";
                    continue;
                }
                ASSERT_EQ(alerts.got.size(), 1u) << what;
                EXPECT_EQ(alerts.got[0].l1, c.l1) << what;
                EXPECT_EQ(alerts.got[0].type, fatal ? ALERT_FATAL : ALERT_MESSAGE) << what;
                // Only "Cut params.afl" starts with 'C'; the second line of its alert must name
                // the file.
                if (c.foil[0] == 'C') {
                    EXPECT_NE(alerts.got[0].l2.find("Cut params.afl"), std::string::npos) << what;
                }
            }
        }
    }
}

// The cockpit interior is the object file beside the aircraft, named after it; the
// briefing program draws no cockpit and asks for none.
TEST(AcfFile, TheCockpitObjectBesideTheAircraftIsBuilt)
{
    FixFolder dir;
    FixAlerts alerts;
    FIX_plane(veh[2]);
    name_slot(2, "Test:Kestrel 2.acf");
    fs::create_directories(dir.app + "Aircraft/Test");
    ASSERT_EQ(IO_acf(1, 2, 0), 1);

    // The save and earlier tests may have left records, and exactly one request is expected from
    // the read.
    obs_calls.clear();
    obs_answer = 41;
    veh[2].cockpit_M = -1;
    ASSERT_EQ(IO_acf(0, 2, 0), 1);
    obs_answer = -1;
    if (APP_KIND == PROG_DOVEDOZ) {
        EXPECT_TRUE(obs_calls.empty());
        EXPECT_EQ(veh[2].cockpit_M, -1);
        return;
    }
    ASSERT_EQ(obs_calls.size(), 1u);
    // ".acf" is taken off and "_cockpit.obj" put on, with the ':' separators kept.
    EXPECT_EQ(obs_calls[0].path, FIX_acf_path("Test:Kestrel 2_cockpit.obj"));
    EXPECT_EQ(obs_calls[0].type, OBJ_TYPE_COCKPIT);
    EXPECT_EQ(obs_calls[0].build, OBJ_BUILD_COCKPIT);
    EXPECT_EQ(veh[2].cockpit_M, 41);

    // obs_answer is -1 again, so this read must replace the 41 left in the slot and not keep a
    // stale object index.
    ASSERT_EQ(IO_acf(0, 2, 0), 1);   // no object file: no cockpit
    EXPECT_EQ(veh[2].cockpit_M, -1);
}
