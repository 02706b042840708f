#include "shell/movie.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}
#include <GL/gl.h>
#include <dlfcn.h>
#include <strings.h>
#include <sys/stat.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "graphics2d/draw2d.h"
#include "graphics2d/texture.h"
#include "shell/alert.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/platform/platform.h"
#include "shell/shared_records.h"
#include "shell/trace.h"

// ---- module state: one open movie at a time ----
static AVFormatContext* movie;          // the open movie, nullptr when none
static AVCodecContext*  codec;
static AVStream*        track;
static AVFrame*         yuv;
static AVPacket*        packet;
static SwsContext*      scaler;
static int64_t          media_time;     // 1/600 s: where the next sample starts
static float            old_time;       // REAL_time of the last added frame
static int              rec_dx, rec_dy; // movie size in use for this take
static std::vector<unsigned char> capture;

// FFmpeg is opened on the first recording, not linked: its libraries and the hundred
// and more they bring cost every start about 50 ms and 25 MB, and most runs record nothing.
#define MOV_FFMPEG_CALLS(X) \
    X(avformat_alloc_output_context2) X(avio_open) X(avio_closep) \
    X(avformat_free_context) X(avcodec_find_encoder) X(avcodec_alloc_context3) \
    X(avcodec_open2) X(avformat_new_stream) X(avcodec_parameters_from_context) \
    X(av_dict_set) X(avformat_write_header) X(av_dict_free) \
    X(av_frame_alloc) X(av_packet_alloc) X(av_frame_get_buffer) \
    X(avcodec_receive_packet) X(av_packet_rescale_ts) X(av_interleaved_write_frame) \
    X(sws_getCachedContext) X(av_frame_make_writable) X(sws_scale) \
    X(avcodec_send_frame) X(av_write_trailer) X(av_packet_free) \
    X(av_frame_free) X(avcodec_free_context) X(sws_freeContext)

struct ffmpeg_struct {
#define MOV_FFMPEG_FIELD(f) decltype(&::f) f;
    MOV_FFMPEG_CALLS(MOV_FFMPEG_FIELD)
#undef MOV_FFMPEG_FIELD
};
static ffmpeg_struct ff;   // every entry set by open_ffmpeg, or none; kept for the whole run
static bool ff_open;

// The libraries of the major versions this file was compiled against.
static bool open_ffmpeg(char* why, size_t why_size)
{
    if (ff_open) return true;
    static const char* const names[] = {"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
                                        "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
                                        "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
                                        "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)};
    void* libs[4] = {};
    auto give_up = [&](const char* text) {
        snprintf(why, why_size, "%s", text ? text : "");
        for (void* lib : libs)
            if (lib) dlclose(lib);
        return false;
    };
    for (int i = 0; i < 4; i++)
        if (!(libs[i] = dlopen(names[i], RTLD_NOW | RTLD_LOCAL))) return give_up(dlerror());
    auto find = [&](const char* name) -> void* {
        for (void* lib : libs)
            if (void* f = dlsym(lib, name)) return f;
        return nullptr;
    };
    ffmpeg_struct t{};
#define MOV_FFMPEG_FIND(f)                                            \
    t.f = reinterpret_cast<decltype(t.f)>(find(#f));                  \
    if (!t.f) return give_up("FFmpeg lacks " #f);
    MOV_FFMPEG_CALLS(MOV_FFMPEG_FIND)
#undef MOV_FFMPEG_FIND
    ff = t;
    ff_open = true;
    return true;
}

static const int TIME_SCALE = 600;
static const float FRAME_CLOCK_SLACK_S = 0.0005f;   // well under a frame, well over the clock's rounding

void MOV_init()
{
    // FFmpeg needs no start-up of its own; it is opened when a recording starts.
    mnw.has_QT_movie = 1;
    ren.tex_vram[420] = 1024 * 1024 * 4;
    if (!PLAT_window_exists()) return;
    // Through the caches: a bind behind their back would send later uploads into 420.
    OGL_setstate(1, 0, 3, 4, 9, 11);
    OGL_bind(420, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1024, 1024, 0, GL_RGBA, GL_UNSIGNED_BYTE, scratch_array);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

static void fail(const char* what, const char* line2, const char* line3, int err)
{
    char num[32];
    snprintf(num, sizeof num, "(%d)", err);
    MACIBM_alert(0, what, line2, line3, num, ALERT_FATAL);
}

static void free_all()
{
    if (packet) ff.av_packet_free(&packet);
    if (yuv) ff.av_frame_free(&yuv);
    if (codec) ff.avcodec_free_context(&codec);
    if (scaler) { ff.sws_freeContext(scaler); scaler = nullptr; }
    if (movie) {
        if (movie->pb) ff.avio_closep(&movie->pb);
        ff.avformat_free_context(movie);
        movie = nullptr;
    }
    track = nullptr;
}

static bool file_exists(const char* p)
{
    struct stat st;
    return stat(p, &st) == 0;
}

void MOV_startrecord()
{
    std::this_thread::sleep_for(std::chrono::seconds(1));   // lets the menu's click and the screen settle before the first frame

    char base[500];
    snprintf(base, sizeof base, "%s", mnw.movie_entered_path);
    const size_t n = strlen(base);
    if (n >= 4 && strcasecmp(base + n - 4, ".smo") == 0) base[n - 4] = 0;
    // A take never overwrites an earlier file: skip numbers whose file exists.
    do {
        mnw.movie_take++;
        snprintf(mnw.movie_actual_path, sizeof mnw.movie_actual_path, "%s take-%d.smo", base, (int)mnw.movie_take);
    } while (file_exists(mnw.movie_actual_path) && mnw.movie_take < 100000);

    if (movie) {
        MACIBM_alert(0, "Trying to create a movie but one already exists", mnw.movie_actual_path, "", "", ALERT_MESSAGE);
        return;
    }

    // The size fits the window and the scratch buffer; JPEG's 4:2:0 wants it even.
    rec_dx = intlim(mnw.movie_dx, 16, intlim(mnw.x_res_now, 16, 1024)) & ~1;
    rec_dy = intlim(mnw.movie_dy, 16, intlim(mnw.y_res_now, 16, 1024)) & ~1;
    mnw.movie_framerate = mnw.movie_framerate < 10 ? 10 : (mnw.movie_framerate > 99 ? 99 : mnw.movie_framerate);

    char why[500];
    if (!open_ffmpeg(why, sizeof why)) {
        MACIBM_alert(0, "Could not CreateMovieFile.",
                     "PLEASE INSTALL THE FFMPEG LIBRARIES OF YOUR DISTRIBUTION (libavformat, libavcodec, libswscale).",
                     why, "", ALERT_MESSAGE);
        return;
    }
    int err = ff.avformat_alloc_output_context2(&movie, nullptr, "mov", mnw.movie_actual_path);
    if (err < 0 || !movie) fail("Could not CreateMovieFile.", mnw.movie_actual_path, "(CreateMovieFile failed)", err);
    err = ff.avio_open(&movie->pb, mnw.movie_actual_path, AVIO_FLAG_WRITE);
    if (err < 0) {
        // A folder we may not write into is the user's to fix; nothing is lost.
        free_all();
        MACIBM_alert(0, "Could not CreateMovieFile.", mnw.movie_actual_path,
                     "Choose a movie file in a folder you can write to.", "", ALERT_MESSAGE);
        return;
    }

    const AVCodec* jpeg = ff.avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    codec = jpeg ? ff.avcodec_alloc_context3(jpeg) : nullptr;
    if (!codec) fail("Could not CompressSequenceBegin.", "", "(CompressSequenceBegin failed.)", -1);
    codec->width = rec_dx;
    codec->height = rec_dy;
    codec->pix_fmt = AV_PIX_FMT_YUVJ420P;
    codec->time_base = AVRational{1, TIME_SCALE};
    codec->flags |= AV_CODEC_FLAG_QSCALE;
    codec->global_quality = FF_QP2LAMBDA * 4;   // normal quality
    if (movie->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    err = ff.avcodec_open2(codec, jpeg, nullptr);
    if (err < 0) fail("Could not CompressSequenceBegin.", "", "(CompressSequenceBegin failed.)", err);

    track = ff.avformat_new_stream(movie, nullptr);
    if (!track) fail("Could not CreateMovieFile.", mnw.movie_actual_path, "(CreateMovieFile failed)", -1);
    track->time_base = AVRational{1, TIME_SCALE};
    ff.avcodec_parameters_from_context(track->codecpar, codec);

    AVDictionary* opts = nullptr;
    ff.av_dict_set(&opts, "video_track_timescale", "600", 0);
    err = ff.avformat_write_header(movie, &opts);
    ff.av_dict_free(&opts);
    if (err < 0) fail("Could not BeginMediaEdits.", mnw.movie_actual_path, "(BeginMediaEdits failed)", err);

    yuv = ff.av_frame_alloc();
    packet = ff.av_packet_alloc();
    if (!yuv || !packet) fail("Could not GetMaxCompressionSize.", "", "(GetMaxCompressionSize failed.)", -1);
    yuv->format = codec->pix_fmt;
    yuv->width = rec_dx;
    yuv->height = rec_dy;
    err = ff.av_frame_get_buffer(yuv, 0);
    if (err < 0) fail("Could not GetMaxCompressionSize.", "", "(GetMaxCompressionSize failed.)", err);

    media_time = 0;
    mnw.movie_in_prog = 1;
    old_time = mnw.REAL_time;
}

static void write_packets()
{
    while (ff.avcodec_receive_packet(codec, packet) == 0) {
        packet->stream_index = track->index;
        ff.av_packet_rescale_ts(packet, codec->time_base, track->time_base);
        const int err = ff.av_interleaved_write_frame(movie, packet);
        if (err < 0) fail("Could not AddMediaSample.", "", "AddMediaSample failed.", err);
    }
}

void MOV_addframe()
{
    if (!movie || !mnw.movie_in_prog) return;
    // REAL_time is a float: three 1/60 s frames can sum to a hair under 1/20 s, which
    // once skipped to the fourth frame and lost a quarter of the movie's frames.
    const float elapsed = mnw.REAL_time - old_time;
    if (elapsed < 1.0f / mnw.movie_framerate - FRAME_CLOCK_SLACK_S) return;
    old_time = mnw.REAL_time;
    const int duration = intlim((int)lroundf(elapsed * TIME_SCALE), 1, 60);

    // Of a larger screen only the 1024 x 1024 pixels from the lower left are taken.
    const int cap_x = intlim(mnw.x_res_now, 0, 1024), cap_y = intlim(mnw.y_res_now, 0, 1024);
    capture.resize((size_t)cap_x * cap_y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, cap_x, cap_y, GL_RGBA, GL_UNSIGNED_BYTE, capture.data());

    scaler = ff.sws_getCachedContext(scaler, cap_x, cap_y, AV_PIX_FMT_RGBA, rec_dx, rec_dy, AV_PIX_FMT_YUVJ420P,
                                  SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler || ff.av_frame_make_writable(yuv) < 0)
        fail("Could not CompressSequenceFrame.", "PLEASE INSTALL THE FFMPEG LIBRARIES OF YOUR DISTRIBUTION (libavcodec, libswscale).", "", -1);
    // OpenGL rows run bottom up: start at the top row with a negative stride.
    const uint8_t* src[1] = {capture.data() + (size_t)(cap_y - 1) * cap_x * 4};
    const int src_stride[1] = {-cap_x * 4};
    ff.sws_scale(scaler, src, src_stride, 0, cap_y, yuv->data, yuv->linesize);

    yuv->pts = media_time;
    yuv->pkt_duration = duration;
    media_time += duration;
    const int err = ff.avcodec_send_frame(codec, yuv);
    if (err < 0) fail("Could not CompressSequenceFrame.", "PLEASE INSTALL THE FFMPEG LIBRARIES OF YOUR DISTRIBUTION (libavcodec, libswscale).", "", err);
    write_packets();
}

void MOV_stoprecord()
{
    if (!movie) {
        MACIBM_alert(0, "Cannot finish record a movie that was not started!", "", "", "", ALERT_MESSAGE);
        return;
    }
    ff.avcodec_send_frame(codec, nullptr);
    write_packets();
    const int err = ff.av_write_trailer(movie);
    if (err < 0) fail("Could not AddMovieResource.", "", "(AddMovieResource failed.)", err);
    free_all();
    mnw.movie_in_prog = 0;
}

void MOV_toggle()
{
    if (!mnw.has_QT_movie) return;
    if (mnw.movie_in_prog) MOV_stoprecord();
    else MOV_startrecord();
}

void MOV_close()
{
    SHELL_trace("MOV_close");
    if (mnw.movie_in_prog) MOV_stoprecord();
    mnw.has_QT_movie = 0;
}
