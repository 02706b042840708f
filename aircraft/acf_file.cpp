// Reading and writing aircraft files.
#include "aircraft/acf.h"

#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include "aircraft/acf_old.h"
#include "aircraft/acf_parts.h"
#include "aircraft/airfoil.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/mem_zero.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"
#include "world/objects.h"

namespace fs = std::filesystem;

void rev_bytes_new(int p)
{
    if (p < 0 || p >= ACF_SLOTS || veh[p].is_APL == 0) return;
    unsigned char* image = reinterpret_cast<unsigned char*>(&veh[p]);
    for (int f = 0; f < veh_field_count; f++) {
        if (veh_fields[f].elem_bytes != 4) continue;   // text and int8 keep their order
        unsigned char* b = image + veh_fields[f].offset;
        for (uint32_t n = 0; n < veh_fields[f].count; n++, b += 4) FILE_swap_4(b);
    }
}

static void acf_log(const char* what, const char* path)
{
    xer << what << " " << path << "\n";
    xer.flush();
}

// Our fixed-size buffers take the path whole or not at all.
static bool acf_copy_path(char (&dst)[500], const char* src)
{
    const size_t n = strnlen(src, sizeof dst);
    if (n >= sizeof dst) return false;
    memcpy(dst, src, n + 1);
    return true;
}

// Clears what follows the terminator: the caller's bounded copies leave the tail of a
// longer earlier text there, and the file would carry it.
static void zero_tail(char* s, size_t n)
{
    const size_t len = strnlen(s, n);
    if (len < n) memset(s + len, 0, n - len);
}

// Every text of the image (name and path, kept from the caller, among them), row by row;
// the reserved block is not text and stays as it is.
static void zero_texts(veh_struct& v)
{
    char* image = reinterpret_cast<char*>(&v.is_APL);
    for (int i = 0; i < veh_field_count; i++) {
        const veh_field_info& fi = veh_fields[i];
        if (fi.kind != 'c' || !strcmp(fi.name, "xchr_overflow")) continue;
        const char* last = strrchr(fi.dims, '[');
        const size_t row = last ? strtoul(last + 1, nullptr, 10) : fi.count;
        for (size_t r = 0; row > 0 && r + row <= fi.count; r += row) zero_tail(image + fi.offset + r, row);
    }
}

static int acf_write(int p)
{
    veh_struct& v = veh[p];
    ACF_check(p, 0);   // the designer hears about a broken rule; the file is written anyway
    v.is_APL = 0;
    zero_texts(v);

    // The header functions write through a temporary file beside the target and
    // report a failed save themselves; the old file stays whole.
    char target[500];
    if (!acf_copy_path(target, v.path)) return 0;
    if (!ouf_open(target, ACF_FILE_TYPE, ACF_VERSION)) return 0;
    ouf.write(reinterpret_cast<const char*>(&v.is_APL), VEH_IMAGE_BYTES);
    ouf.close();
    return ouf.fail() ? 0 : 1;
}

// Leaves a failed read as a zeroed slot with the caller's name and path.
static int acf_fail(int p, const char (&name)[500], const char (&path)[500], const char* why)
{
    veh_struct& v = veh[p];
    memset(&v, 0, sizeof v);
    memcpy(v.name, name, sizeof v.name);
    memcpy(v.path, path, sizeof v.path);
    v.cockpit_M = -1;
    acf_log(why, path);
    ACF_note_refusal(p, why, 0);
    return 0;
}

// The four airfoils of part i: root then tip, each at the low then the high Reynolds
// number; 1 when all four are sound. The simulator stops at the first one missing or
// unsound; the editors have shown each failure and go on.
static int acf_load_foils(int p, int i)
{
    veh_struct& v = veh[p];
    const char* const names[4] = {v.Rafl0[i], v.Rafl1[i], v.Tafl0[i], v.Tafl1[i]};
    int sound = 1;
    for (int k = 0; k < 4; k++)
        if (!load_foil_for_part(names[k], p, i, k / 2, k % 2)) {
            if (APP_IS_SIM) return 0;
            sound = 0;
        }
    return sound;
}

// An earlier part read soundly from the same four airfoil names as part i, or -1.
static int acf_same_foils(int p, int i, const bool sound[])
{
    const veh_struct& v = veh[p];
    for (int j = 0; j < i; j++)
        if (sound[j] && !strncmp(v.Rafl0[i], v.Rafl0[j], 40) && !strncmp(v.Rafl1[i], v.Rafl1[j], 40) &&
            !strncmp(v.Tafl0[i], v.Tafl0[j], 40) && !strncmp(v.Tafl1[i], v.Tafl1[j], 40))
            return j;
    return -1;
}

// The simulator flies no aircraft with a missing or broken airfoil: as for a broken
// design rule, slot 0 hears why, other slots log it, and the default aircraft (fatal
// set) ends the program.
static void acf_refuse_for_foil(int p, int fatal)
{
    ACF_note_refusal(p, afl_err[0], fatal || p == 0);
    if (!fatal && p != 0) {
        xer << "Aircraft refused in slot " << p << ": " << afl_err[0] << " " << afl_err[1] << " " << afl_err[2]
            << " " << afl_err[3] << "\n";
        xer.flush();
        return;
    }
    ACF_alert_sink(0, afl_err[0], afl_err[1], afl_err[2], afl_err[3], fatal ? ALERT_FATAL : ALERT_MESSAGE, __FILE__,
                   __LINE__);
}

// The cockpit interior sits beside the aircraft file: "<file without extension>_cockpit.obj".
static int acf_cockpit_object(const char (&acf_path)[500])
{
    static const char suffix[] = "_cockpit.obj";
    const size_t n = strnlen(acf_path, sizeof acf_path);
    if (n < 4 || n - 4 + sizeof suffix > 500) return -1;
    char obj[500];
    memcpy(obj, acf_path, n - 4);
    memcpy(obj + n - 4, suffix, sizeof suffix);
    return build_obs(0, 0, 0, 0, obj, OBJ_TYPE_COCKPIT, OBJ_BUILD_COCKPIT);
}

static int acf_read(int p, int fatal)
{
    veh_struct& v = veh[p];
    char conv[500];
    ACF_note_refusal(p, "", 0);
    if (!acf_copy_path(conv, v.path)) {
        ACF_note_refusal(p, "Aircraft path too long, not read", 0);
        return 0;
    }
    set_dir_chars(conv);
    if (!FILE_inside_app(conv)) {
        acf_log("Aircraft file outside the application folder, not read:", v.path);
        ACF_note_refusal(p, "Aircraft file outside the application folder, not read:", 0);
        return 0;
    }

    char name[500], path[500];
    memcpy(name, v.name, sizeof name);
    memcpy(path, v.path, sizeof path);
    name[499] = path[499] = 0;
    // The run-time members are zeroed; the image is zeroed only where no whole image
    // is read over it (the slot is several megabytes: a read zeroes it once).
    static_assert(offsetof(veh_struct, is_APL) == 0, "the image starts the record");
    unsigned char* slot = reinterpret_cast<unsigned char*>(&v);
    MEM_zero(slot + VEH_IMAGE_BYTES, sizeof v - VEH_IMAGE_BYTES);

    int result = 0;
    char open_path[500];
    memcpy(open_path, conv, sizeof open_path);
    if (inf_open(open_path, ACF_FILE_TYPE, ACF_VERSION, 0)) {
        auto& in = inf[inf_use];
        in.read(reinterpret_cast<char*>(&v.is_APL), VEH_IMAGE_BYTES);
        const bool whole = in.gcount() == VEH_IMAGE_BYTES;
        in.close();
        if (!whole) return acf_fail(p, name, path, "Aircraft file is shorter than its record, not read:");
        rev_bytes_new(p);
        result = 1;
    } else {
        memset(slot, 0, VEH_IMAGE_BYTES);
        memcpy(open_path, conv, sizeof open_path);
        result = OLD_IO_acf(open_path, p);
        if (!result) {
            std::error_code ec;
            return acf_fail(p, name, path, fs::exists(FILE_find_path(conv, 0), ec) ? "Not an aircraft file of a version this program reads:"
                                                              : "Aircraft file not found:");
        }
    }

    memcpy(v.name, name, sizeof v.name);
    memcpy(v.path, path, sizeof v.path);
    v.cockpit_M = -1;
    ACF_autoset(p);   // terminates the texts and clamps the counts before anything uses them

    if constexpr (APP_KIND != PROG_DOVEDOZ) {
        bool sound[VEH_FOIL_PARTS] = {};
        for (int i = 0; i < VEH_FOIL_PARTS; i++) {
            if (!have_this_part(p, i, 6)) continue;
            // Both halves of a wing, the stabilisers and like propellers mostly name the
            // same four files: a part read soundly from them is copied, not read again.
            const int j = acf_same_foils(p, i, sound);
            if (j >= 0) {
                v.afl[i] = v.afl[j];
                sound[i] = true;
                continue;
            }
            sound[i] = acf_load_foils(p, i);
            if (!sound[i] && APP_IS_SIM) {
                acf_refuse_for_foil(p, fatal);
                return 0;
            }
            // A pair of airfoils at one Reynolds number serves every Reynolds number.
            airfoil_struct& a = v.afl[i];
            for (int rt = 0; rt < 2; rt++)
                if (fabsf(a.re_num[rt][0] - a.re_num[rt][1]) < 0.01f) {
                    a.re_num[rt][0] = 0.0f;
                    a.re_num[rt][1] = 99.9f;
                }
        }
    }

    if constexpr (APP_KIND != PROG_DOVEDOZ) v.cockpit_M = acf_cockpit_object(path);

    if (!ACF_check(p, fatal) && APP_IS_SIM) return 0;   // the simulator flies no broken design
    return result;
}

int IO_acf(int op, int p, int fatal)
{
    if (p < 0 || p >= ACF_SLOTS) return 0;
    if (op == 1) return acf_write(p);
    if (op == 0) return acf_read(p, fatal);
    return 0;
}
