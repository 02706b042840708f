// The sound slots: loading, the frequency and volume mapping, play and stop, the channels
// of the one-shots, and the device's start and end. The per-frame shaping is in
// sound_shape.cpp.
#include "io/sound.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "aircraft/acf_parts.h"
#include "io/sound_shape.h"
#include "io/sound_wav.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/in_line.h"
#include "shell/platform/audio.h"
#include "shell/shared_records.h"
#include "shell/startup.h"
#include "shell/trace.h"

// Loads sound files into numbered slots and plays, retunes and stops them through the platform's
// audio calls. This record keeps each slot's state and the time at which each one-shot channel
// becomes free. SOUND_init clears it and opens the device, SOUND_fill_buffer loads the slots,
// SOUND_start_stop starts the loops at volume 0, and SOUND_maintain then shapes them on each call.
// In a slot, buffer_playing says that the sound was asked for, while sounding says that the device
// was told to play it.
snd_struct snd;

namespace {

// Null means that nobody is listening, and record then does nothing.
void (*recorder)(const sound_request_struct&);
bool told_a_bad_file;   // one plain message per run for the sound files that fail

// The calls come before any check in the public functions, so the recorder also sees requests that
// are then refused or dropped.
void record(const char* call, int slot, float frq, float vol, const char* folder = "", const char* file = "")
{
    if (recorder) recorder({call, slot, frq, vol, folder, file});
}

// Only a faulty caller names a slot outside 0-220.
bool slot_ok(int s)
{
    if (s >= 0 && s < SOUND_SLOTS) return true;
    __MACIBM_alert(0, "checkrange  sound  out of range hi!", "", "", "", ALERT_FATAL, "HL_SOUND", __LINE__);
    return false;
}

// Slots 0 to 37 each have a channel of their own, while higher slots share one per group. Slots 50
// and 60 both map to 39, so as one-shots they cannot overlap.
int channel_of(int s)
{
    if (s <= 37) return s;
    if (s <= 44) return 38;
    if (s <= 69) return 39;
    if (s <= 119) return 40;
    if (s <= 219) return 41;
    return 42;
}

// These slots are not sent to the device while the view is external.
bool cockpit_only(int s) { return s == 34 || s == 36 || s == 37 || (s >= 45 && s <= 119); }

std::string disk_path(const std::string& colon_path)
{
    std::string p = colon_path;
    set_dir_chars(p);
    return FILE_find_path(p.c_str(), 0);
}

// The whole file, or false when it does not open. Sound files are small; a larger one
// is read only as far as any sound could need.
bool read_file(const std::string& colon_path, std::vector<unsigned char>& bytes)
{
    std::ifstream in(disk_path(colon_path), std::ios::binary);
    if (!in) return false;
    constexpr size_t most = 64u << 20;
    bytes.clear();
    unsigned char block[65536];
    while (in && bytes.size() < most) {
        in.read((char*)block, sizeof block);
        // gcount gives the bytes really read, so the short last block adds no leftovers from the
        // block before. An empty file still counts as read.
        bytes.insert(bytes.end(), block, block + in.gcount());
    }
    if (bytes.size() > most) bytes.resize(most);
    return true;
}

void tell_bad_file(const char* l1, const char* l2, const char* l3, const std::string& path)
{
    xer << "Sound: " << l1;
    if (l2[0]) xer << " " << l2;
    if (l3[0]) xer << " " << l3;
    xer << " " << path << "\n";
    xer.flush();
    // Every failure is logged, but only the first raises an alert, until SOUND_init or
    // SOUND_forget resets the flag.
    if (told_a_bad_file) return;
    told_a_bad_file = true;
    MACIBM_alert(0, l1, l2, l3, path.c_str(), ALERT_MESSAGE);
}

// Loads the file into the slot; false (told) when it is not a sound we take.
bool load(int s, const std::string& path, const std::vector<unsigned char>& bytes)
{
    wav_info_struct w;
    const int fault = SOUND_wav_read(bytes.data(), bytes.size(), &w);
    if (fault != WAV_TAKEN) {
        tell_bad_file(SOUND_wav_fault(fault, 0), SOUND_wav_fault(fault, 1), SOUND_wav_fault(fault, 2), path);
        return false;
    }
    // With the device closed the buffer step is skipped, yet the slot is still marked as loaded
    // and gets its duration.
    if (PLAT_audio_is_open() &&
        !PLAT_audio_buffer(s, bytes.data() + w.data_at, (int)w.data_bytes, w.channels, w.bits, w.rate)) {
        tell_bad_file("Direct Sound Buffer Creation Failed", "", "", path);
        return false;
    }
    snd.buffer_inited[s] = 1;
    snd.buffer_playing[s] = 0;
    snd.sounding[s] = 0;
    // Its real length: a 16-bit or stereo file holds fewer frames than bytes.
    snd.sound_duration[s] = (float)((double)w.data_bytes / ((double)w.rate * w.channels * w.bits / 8));
    return true;
}

// With buffer_inited at 0, play, stop and retune all return early for this slot.
void empty_slot(int s)
{
    PLAT_audio_release(s);
    snd.buffer_inited[s] = snd.buffer_playing[s] = snd.sounding[s] = 0;
    snd.sound_duration[s] = 0.0f;
    snd.name[s][0] = 0;
}

// The remaining slots, 16 to 23, 29 and 38 upwards, are one-shots. Clearing snd wipes these flags
// too, so this must follow each memset.
void mark_loops()
{
    for (int s = 0; s < SOUND_SLOTS; s++)
        snd.snd_loops[s] = (s <= 15) || (s >= 24 && s <= 28) || (s >= 30 && s <= 37);
}

}  // namespace

void SOUND_set_recorder(void (*r)(const sound_request_struct&)) { recorder = r; }

// Releases the platform's buffers before wiping the record, but leaves the device open and the
// recorder in place.
void SOUND_forget()
{
    for (int s = 0; s < SOUND_SLOTS; s++) PLAT_audio_release(s);
    memset(&snd, 0, sizeof snd);
    mark_loops();
    told_a_bad_file = false;
    SOUND_shape_forget();
}

int SOUND_init()
{
    memset(&snd, 0, sizeof snd);
    mark_loops();
    told_a_bad_file = false;
    SOUND_shape_forget();
    MACIBM_showinit("Will open the sound device.");
    return PLAT_audio_open();
}

void SOUND_close()
{
    // Speech is closed before the audio device, and nothing happens when sound is not available.
    SHELL_trace("SOUND_close");
    if (!mnw.sound_avail) return;
    if (mnw.voice_avail) SPEECH_close();
    PLAT_audio_close();
}

// Where a slot's file is looked for, in order: the aircraft's own sounds folder (by the
// file's folder, then without it), then the shared set. Without an aircraft folder only
// the shared set; the first returned index is the first to try.
static int sound_tries(int s, const char* folder, const char* file, std::string tries[3], std::string* acf_sounds = nullptr)
{
    char own[16];
    // Slots 0 to 23 have numbered names in the aircraft's folder: slot 9 looks for "prop2.wav" and
    // slot 16 for "star1.wav". Higher slots use the name passed in.
    if (s <= 23) snprintf(own, sizeof own, "%s%d.wav", s <= 7 ? "engn" : s <= 15 ? "prop" : "star", s % 8 + 1);
    else snprintf(own, sizeof own, "%s", "");
    const std::string own_name = own[0] ? own : file;

    const char* acf = veh[0].path;
    const int len = (int)strnlen(acf, sizeof veh[0].path);
    // dir ends just past the last separator of any of the three styles, or at 0 when the path has
    // none.
    int dir = len;
    while (dir > 0 && acf[dir - 1] != ':' && acf[dir - 1] != '/' && acf[dir - 1] != '\\') dir--;
    const std::string acf_dir(acf, (size_t)dir);
    // Drops the last four characters as the extension: "foo.acf" gives "foo", and a name of four
    // characters or fewer gives an empty text.
    const std::string acf_name(acf + dir, (size_t)(len - dir > 4 ? len - dir - 4 : 0));
    tries[0] = acf_dir + "sounds:" + folder + acf_name + " " + own_name;
    tries[1] = acf_dir + "sounds:" + acf_name + " " + own_name;
    // The shared set is searched under the name passed in, not under the numbered one.
    tries[2] = std::string(wav_path) + folder + file;
    if (acf_sounds) *acf_sounds = acf_dir + "sounds:";
    return dir ? 0 : 2;
}

void SOUND_fill_buffer(int s, const char* folder, const char* file)
{
    record("SOUND_fill_buffer", s, 0.0f, 0.0f, folder, file);
    if (!slot_ok(s)) return;
    if (s % 50 == 0) MACIBM_showinit((std::string("Loading sound ") + file + ".").c_str());

    std::string tries[3];
    std::vector<unsigned char> bytes;
    // A file that opens but cannot be used does not end the search; the next place is tried.
    for (int k = sound_tries(s, folder, file, tries); k < 3; k++) {
        if (!read_file(tries[k], bytes)) continue;
        if (load(s, disk_path(tries[k]), bytes)) {
            snprintf(snd.name[s], sizeof snd.name[s], "%s", file);
            return;
        }
    }
    empty_slot(s);
    // A shared file with unusable content was already reported by load, so only one that does not
    // open is reported here.
    if (!read_file(tries[2], bytes)) tell_bad_file("Cannot open a certain sound file!", "", "", disk_path(tries[2]));
}

int SOUND_file_usable(const std::string& path)
{
    std::vector<unsigned char> bytes;
    return read_file(path, bytes) && SOUND_wav_bytes_usable(bytes.data(), bytes.size());
}

std::string SOUND_found_file(const char* folder, const char* file, std::string* base)
{
    std::string tries[3], acf_sounds;
    // The last slot lies above 23, so the search uses the given file name and not a numbered one.
    // A file counts as found once it opens; its content is not checked.
    for (int k = sound_tries(SOUND_SLOTS - 1, folder, file, tries, &acf_sounds); k < 3; k++) {
        std::ifstream in(disk_path(tries[k]), std::ios::binary);
        if (!in) continue;
        if (base) *base = k < 2 ? acf_sounds : std::string(wav_path);
        return tries[k];
    }
    return "";
}

int SOUND_wav_usable(const char* folder, const char* file)
{
    std::vector<unsigned char> bytes;
    return read_file(std::string(wav_path) + folder + file, bytes) && SOUND_wav_bytes_usable(bytes.data(), bytes.size());
}

// An invalid slot quietly gives an empty name here, without the fatal alert of slot_ok.
const char* SOUND_slot_name(int s) { return s >= 0 && s < SOUND_SLOTS ? snd.name[s] : ""; }

void SOUND_set_frq_vol(int s, float frq, float vol)
{
    if (!slot_ok(s)) return;
    if (!mnw.sound_on || !mnw.sound_avail || !snd.buffer_inited[s] || !snd.buffer_playing[s]) return;
    // A NaN from a shaping formula or a plug-in plays the sound as it is, silent.
    if (std::isnan(frq)) frq = 1.0f;
    // This has to precede the limits below: NaN fails every comparison and could pass through
    // them.
    if (std::isnan(vol)) vol = 0.0f;
    if (s <= 44 && mnw.headset_on && !ren.view_is_external) vol *= 0.25f;   // the headset muffles the outside
    vol = vol * mnw.vol_rat * 0.5f;
    frq = fltlim(frq, 0.0f, 100.0f);
    vol = fltlim(vol, 0.0f, 100.0f);
    // Volume becomes hundredths of a decibel: 1 or more gives 0, 0.25 gives -2500 and 0 gives
    // -5000.
    snd.vol_cb[s] = (int)fltlim(5000.0f * sqrtf(vol) - 5000.0f, -5000.0f, 0.0f);
    snd.frq_hz[s] = intlim((int)(frq * SOUND_RATE), 100, 100000);
    // The stored values go out as a rate ratio and an amplitude: -2500 gives 10 to the power
    // -1.25, about 0.056.
    PLAT_audio_set(s, (float)snd.frq_hz[s] / SOUND_RATE, powf(10.0f, (float)snd.vol_cb[s] / 2000.0f));
}

void SOUND_play_buffer(int s, float frq, float vol)
{
    record("SOUND_play_buffer", s, frq, vol);
    if (!slot_ok(s)) return;
    const int ch = channel_of(s);
    if (!mnw.sound_on || !mnw.sound_avail || !snd.buffer_inited[s]) return;
    // A loop that is already running is left alone, so repeated calls do not restart it.
    if (snd.snd_loops[s] && snd.buffer_playing[s]) return;
    // This must be set before SOUND_set_frq_vol is called, which returns early for a slot that is
    // not marked as playing.
    snd.buffer_playing[s] = 1;
    if (!snd.snd_loops[s]) {
        if (snd.chan_expiration[ch] > mnw.REAL_time) return;   // the channel is busy: dropped
        // The channel is held for the sound's full length at normal speed, whatever frequency was
        // asked for.
        snd.chan_expiration[ch] = mnw.REAL_time + snd.sound_duration[s];
    }
    // By now the slot is marked and its channel claimed, so a cockpit sound takes up the channel
    // even when an external view keeps it silent.
    if (ren.view_is_external && cockpit_only(s)) return;
    SOUND_set_frq_vol(s, frq, vol);
    // Reads back the values that SOUND_set_frq_vol has just stored, so the sound starts at the
    // limited pitch and volume.
    PLAT_audio_play(s, snd.snd_loops[s], (float)snd.frq_hz[s] / SOUND_RATE, powf(10.0f, (float)snd.vol_cb[s] / 2000.0f));
    snd.sounding[s] = 1;
    snd.starts[s]++;
}

// The channel's expiry time is not changed, so another one-shot on that channel is still dropped
// until the stopped sound would have ended.
void SOUND_stop_buffer(int s)
{
    record("SOUND_stop_buffer", s, 0.0f, 0.0f);
    if (!slot_ok(s)) return;
    if (!mnw.sound_avail || !snd.buffer_inited[s] || !snd.buffer_playing[s]) return;
    snd.buffer_playing[s] = 0;
    snd.sounding[s] = 0;
    PLAT_audio_stop(s);
}

void SOUND_start_stop(int start)
{
    record("SOUND_start_stop", start, 0.0f, 0.0f);
    if (!start) {
        for (int s = 0; s < SOUND_SLOTS; s++)
            if (snd.buffer_playing[s]) SOUND_stop_buffer(s);
        return;
    }
    // Loops start at volume 0 and stay silent until later shaping raises them. Only parts that the
    // aircraft has get their slot started.
    for (int i = 0; i < 8; i++)
        if (have_this_part(0, i, 0)) SOUND_play_buffer(i, 1.0f, 0.0f);
    for (int i = 0; i < 8; i++)
        if (have_this_part(0, i, 6)) SOUND_play_buffer(8 + i, 1.0f, 0.0f);
    SOUND_play_buffer(26, 1.0f, 0.0f);
    if (atm.rain_rat_amb > 0.01f) SOUND_play_buffer(27, 1.0f, 0.0f);
    if (atm.hail_rat_amb > 0.01f) SOUND_play_buffer(28, 1.0f, 0.0f);
    SOUND_play_buffer(30, 1.0f, 0.0f);
    SOUND_play_buffer(31, 1.0f, 0.0f);
    // Exactly one of slots 32 and 33 is started, chosen by the runway friction code at this
    // moment.
    SOUND_play_buffer(atm.rway_fric_code == 0 ? 32 : 33, 1.0f, 0.0f);
}

void SOUND_maintain()
{
    record("SOUND_maintain", 0, 0.0f, 0.0f);
    if (!mnw.sound_avail) return;
    if (!PLAT_audio_connected()) {   // unplugged in flight: fly on silent
        // With sound_avail at 0 the next call returns at once, so the loss is logged and announced
        // only once. voice_avail is cleared after its test, because the speech must still be
        // closed.
        mnw.sound_avail = mnw.sound_on = 0;
        if (mnw.voice_avail) SPEECH_close();
        mnw.voice_avail = mnw.voice_on = 0;
        PLAT_audio_close();
        xer << "Sound: the sound device was lost; flying on without sound.\n";
        xer.flush();
        MACIBM_alert(0, "The sound device was lost.", "Skyvale flies on without sound.", "", "", ALERT_MESSAGE);
        return;
    }
    sound_shape_struct sh;
    SOUND_shape(sh);
    SOUND_apply_shape(sh);
}
