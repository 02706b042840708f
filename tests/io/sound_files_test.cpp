// WAV files made by Python, outside our writer: what the slots take, what they refuse and
// say so, and that no file ends the program. The aircraft's own files before the shared
// set, in any case. And the shipped sound set, read back with Python's wave module.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

#include "io/sound.h"
#include "shell/shared_records.h"
#include "tests/io/sound_fixture.h"

namespace fs = std::filesystem;

namespace {

// Writes the cases into the folder: plain ones by the wave module, odd ones byte by byte.
const char* make_files = R"(
import struct, sys, wave, math
d = sys.argv[1] if len(sys.argv) > 1 else DIR
def plain(name, rate, seconds=0.5, width=2, channels=1):
    w = wave.open(d + '/' + name, 'wb')
    w.setnchannels(channels); w.setsampwidth(width); w.setframerate(rate)
    n = int(rate * seconds)
    frames = b''.join(struct.pack('<h', int(8000 * math.sin(i / 10.0))) * channels for i in range(n)) if width == 2 else bytes(n * width * channels)
    w.writeframes(frames); w.close()
def raw(name, tag, channels, rate, bits, data, fmt_extra=b'', size=None):
    block = channels * bits // 8
    fmt = struct.pack('<HHIIHH', tag, channels, rate, rate * block, block, bits) + fmt_extra
    body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'data' + struct.pack('<I', len(data) if size is None else size) + data
    open(d + '/' + name, 'wb').write(b'RIFF' + struct.pack('<I', len(body)) + body)
plain('at22050.wav', 22050)
plain('at44100.wav', 44100)
plain('stereo8.wav', 22050, 0.5, 1, 2)
plain('deep24.wav', 22050, 0.5, 3)
raw('float.wav', 3, 1, 22050, 32, bytes(4 * 2205))
raw('fmt40.wav', 1, 1, 22050, 16, bytes(2 * 2205), struct.pack('<H', 22) + bytes(22))
raw('pastend.wav', 1, 1, 22050, 16, bytes(2 * 2205), size=2 * 22050)
raw('huge.wav', 1, 1, 22050, 16, bytes(2 * 2205), size=0xFFFFFFFF)
raw('zero.wav', 1, 1, 22050, 16, b'', size=0)
raw('odd.wav', 1, 1, 22050, 16, bytes(3))
raw('seven.wav', 1, 7, 22050, 16, bytes(14 * 100))
open(d + '/nofmt.wav', 'wb').write(b'RIFF' + struct.pack('<I', 12) + b'WAVEdata' + struct.pack('<I', 4) + bytes(4))
open(d + '/empty.wav', 'wb').write(b'')
print('ok')
)";

struct Files : testing::Test {
    SoundFolder f;
    void SetUp() override
    {
        const std::string dir = f.app + "Resources/sounds/test";
        fs::create_directories(dir);
        // SND_python passes the script no arguments, so the DIR line set in front names the
        // folder. The script prints ok as its last act; an exception on the way gives empty output
        // and stops the test here.
        ASSERT_EQ(SND_python(std::string("DIR = '") + dir + "'\n" + make_files), "ok\n");
    }
};

TEST_F(Files, TakenOrRefusedByTheirFormatNeverFatal)
{
    // taken is compared as a number with buffer_inited and with SOUND_wav_usable, so it has to be
    // exactly 1 or 0. said is looked up for refused files and stays empty for the others.
    struct Case { const char* file; int taken; float seconds; const char* said; };
    // Lengths follow from the frames present, not from what the header claims. at22050.wav has
    // 22050 * 0.5 = 11025 frames, so 0.5 s. pastend.wav claims 44100 bytes, which would be 1 s,
    // but carries 4410, that is 2205 frames or 0.1 s.
    const Case cases[] = {
        {"at22050.wav", 1, 0.5f, ""},
        {"stereo8.wav", 1, 0.5f, ""},
        {"fmt40.wav", 1, 0.1f, ""},                   // the record keeps its 18 bytes of the 40
        {"pastend.wav", 1, 0.1f, ""},                 // cut to what the file holds
        {"huge.wav", 1, 0.1f, ""},
        {"odd.wav", 1, 1.0f / 22050, ""},             // whole frames only
        {"at44100.wav", 0, 0, "This sound is not saved at 22050 hz!"},
        {"float.wav", 0, 0, "The sound file is not a PCM file!"},
        {"deep24.wav", 0, 0, "1 or 2 channels of 8 or 16 bits"},
        {"seven.wav", 0, 0, "1 or 2 channels of 8 or 16 bits"},
        {"zero.wav", 0, 0, "The sound-file data chunk has no data."},
        {"nofmt.wav", 0, 0, "WAVE file has no fmt chunk."},
        {"empty.wav", 0, 0, "This is not a RIFF file."},
        {"absent.wav", 0, 0, "Cannot open a certain sound file!"},
    };
    for (const Case& c : cases) {
        // A good 0.3 s sound goes into the slot first. Without it, a refused file that left the
        // slot untouched would look the same as one that cleared it; now a duration of 0 and an
        // empty name show that the old sound is gone.
        f.load(38, "systems", "gear.wav", 0.3);
        SOUND_fill_buffer(38, "test:", c.file);
        EXPECT_EQ(snd.buffer_inited[38], c.taken) << c.file;
        EXPECT_NEAR(snd.sound_duration[38], c.seconds, 1e-4f) << c.file;
        EXPECT_STREQ(SOUND_slot_name(38), c.taken ? c.file : "") << "a refused file leaves the slot silent";
        EXPECT_EQ(SOUND_wav_usable("test:", c.file), c.taken) << c.file;
        if (!c.taken) {
            const std::string log = f.read("Error.out");
            // Error.out grows over the whole loop and find returns the first hit. deep24.wav and
            // seven.wav share one message, so for seven.wav the hit is the earlier entry, and the
            // search for the file name runs on from there to the end of the log.
            const size_t at = log.find(c.said);
            ASSERT_NE(at, std::string::npos) << c.file << " says " << c.said;
            EXPECT_NE(log.find(c.file, at), std::string::npos) << "with its path";
        }
    }
    const std::string log = f.read("Error.out");
    EXPECT_NE(log.find("Notify the designer of this airplane"), std::string::npos) << "all three lines of the rate";
}

// Each candidate file has a length of its own, so the duration of the loaded slot tells which one
// was chosen: 1.0 s is the default, a shorter one comes from the aircraft.
TEST_F(Files, TheAircraftsOwnFilesComeFirstInAnyCaseAndAFailingOneFallsBack)
{
    const std::string own = f.app + "Aircraft/Test/sounds/";
    fs::create_directories(own + "engine");
    // The aircraft's own sounds are found through this colon-separated path, and their names start
    // with its file name, Plane. It must be set before SOUND_fill_buffer runs, since SoundFolder
    // leaves the path empty.
    snprintf(veh[0].path, sizeof veh[0].path, "%sAircraft:Test:Plane.acf", f.app.c_str());
    f.put("engine", "ENGINE_RECIPROCATING.wav", SND_wav_bytes(1.0));
    auto write = [&](const std::string& path, const std::string& bytes) {
        std::filesystem::remove(path);   // replaced: it may be linked to the run's shared copy
        std::ofstream(path, std::ios::binary) << bytes;
    };
    write(own + "engine/PLANE ENGN1.WAV", SND_wav_bytes(0.3));        // in the sound's folder, any case
    write(own + "Plane engn2.wav", SND_wav_bytes(0.4));               // beside the folders
    write(own + "engine/Plane engn3.wav", SND_wav_bytes(0.5, 16, 1, 44100));
    write(own + "Plane stall.wav", SND_wav_bytes(0.2));
    // Slots 0 to 3 ask for the same folder and file, and the slot number picks the engine: slot 0
    // finds PLANE ENGN1.WAV, slot 1 Plane engn2.wav. Slot 34 finds Plane stall.wav, the plane's
    // name followed by the requested file name.
    const struct { int slot; const char* folder; const char* file; float seconds; } cases[] = {
        {0, "engine:", "ENGINE_RECIPROCATING.wav", 0.3f},
        {1, "engine:", "ENGINE_RECIPROCATING.wav", 0.4f},
        {2, "engine:", "ENGINE_RECIPROCATING.wav", 1.0f},   // its own is at 44,100 Hz: the default
        {3, "engine:", "ENGINE_RECIPROCATING.wav", 1.0f},   // none of its own
        {34, "systems:", "stall.wav", 0.2f},
    };
    for (const auto& c : cases) {
        SOUND_fill_buffer(c.slot, c.folder, c.file);
        EXPECT_NEAR(snd.sound_duration[c.slot], c.seconds, 1e-4f) << "slot " << c.slot;
    }
    EXPECT_NE(f.read("Error.out").find("Plane engn3.wav"), std::string::npos) << "the refused one is named";
}

// The sound set as the build makes it, through an independent reader.
TEST(SoundSet, AllSixtyFilesMonoSixteenBitAt22050LoopsSeamlessCalloutsShort)
{
    const std::string sounds = std::string(SV_APP_DIR) + "/Resources/sounds";
    // The script prints a line for each departure and then the count. Names are looked up in the
    // directory listing, which makes upper and lower case count even on a file system that ignores
    // it. A loop's first and last samples must differ by less than 0.03 * 32768, about 983, so
    // that it repeats without a jump.
    const std::string script = "ROOT = '" + sounds + "'\n" + R"(
import wave, array, os
loops = {'engine': ['ENGINE_RECIPROCATING.wav', 'ENGINE_TURBOPROP.wav', 'ENGINE_ELECTRIC.wav',
                    'ENGINE_LO_BYPASS_JET.wav', 'ENGINE_HI_BYPASS_JET.wav', 'ENGINE_ROCKET.wav',
                    'PROPELLER_OF_AIRPLANE.wav', 'PROPELLER_OF_GYRO.wav', 'PROPELLER_OF_LIFTFAN.wav',
                    'PROPELLER_OF_HELO.wav', 'AFTERBURNER.WAV', 'REVERSE_THRUST.WAV'],
         'weather': ['wind.wav', 'rain.wav', 'hail.wav'],
         'contact': ['ROLL_RUNWAY.WAV', 'ROLL_GROUND.WAV', 'skid_dry.wav', 'skid_wet.wav'],
         'systems': ['stall.wav', 'flap.wav', 'descend.wav', 'climb.wav']}
once = {'engine': ['STARTER_RECIP.WAV', 'STARTER_TURBOPROP.WAV', 'STARTER_JET.WAV'],
        'weather': ['thunder.wav', 'hail_impact.wav'],
        'contact': ['LAND_WATER.WAV', 'BOOM1.WAV', 'BOOM2.WAV', 'BOOM3.WAV', 'BOOM4.WAV'],
        'systems': ['gear.wav', 'mdot.wav', 'mdas.wav', 'dash_OUTER.WAV', 'dot_MIDDLE.WAV', 'dash_MIDDLE.WAV',
                    'dot_INNER.WAV', 'click.wav']}
said = ['sink.wav', 'pull.wav', 'gwrn.wav', 'glid.wav', 'mini.wav', 'wshr.wav', 'caut.wav', '1000ft.wav',
        '500ft.wav', '400ft.wav', '300ft.wav', '200ft.wav', '100ft.wav', '50ft.wav', '40ft.wav', '30ft.wav',
        '20ft.wav', '10ft.wav', 'tcas.wav']
count = 0
def read(folder, name):
    global count
    path = os.path.join(ROOT, folder, name)
    if name not in os.listdir(os.path.join(ROOT, folder)):
        print('missing', folder, name); return None
    w = wave.open(path)
    if (w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getcomptype()) != (1, 2, 22050, 'NONE'):
        print('format', folder, name, w.getparams())
    count += 1
    return array.array('h', w.readframes(w.getnframes()))
for folder, names in loops.items():
    for n in names:
        s = read(folder, n)
        if s is not None and abs(s[-1] - s[0]) >= 0.03 * 32768: print('seam', folder, n, s[-1], s[0])
for folder, names in once.items():
    for n in names: read(folder, n)
for n in said:
    s = read('alert', n)
    if s is not None and not 0.3 <= len(s) / 22050 <= 2.5: print('length', n, len(s) / 22050)
print('files', count)
)";
    // 23 loops, 18 one-shots and 19 spoken alerts make 60. A file in the wrong format is still
    // counted, so the number shows that the files are there and the lack of other lines shows the
    // rest.
    EXPECT_EQ(SND_python(script), "files 60\n");
}

}  // namespace
