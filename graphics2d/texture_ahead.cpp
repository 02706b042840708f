// The read-ahead of a batch of texture loads: worker threads decode the PNG files of
// the batch while the main thread goes through its loads in its own order, each load
// taking its pixels from here (load_png_into_scratch) instead of decoding them itself.
// Only the decode moves: sizing, messages, the scratch buffer and every OpenGL call
// stay with the load on the main thread.
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "graphics2d/texture.h"
#include "graphics2d/texture_private.h"

struct ahead_struct {
    std::string path;                   // the PNG file, as the load names it
    int channels;
    std::atomic<int> state{0};          // 0 being decoded, 1 decoded, 2 failed (the load reads the file)
    bool taken = false;                 // main thread only
    int width = 0, height = 0;          // written by the worker before state
    std::vector<unsigned char> pixels;
};

struct read_ahead_struct {
    std::vector<std::unique_ptr<ahead_struct>> items;   // main thread: filled before the workers start, cleared after they end
    std::atomic<size_t> next{0};                         // the next item a worker takes
    std::vector<std::thread> workers;
    size_t cursor = 0;                                   // main thread: where the next take starts looking
};
// Never destroyed: a fatal alert can end the program while workers still decode.
static read_ahead_struct& ra = *new read_ahead_struct;

static void decode_items()
{
    for (size_t i; (i = ra.next.fetch_add(1)) < ra.items.size();) {
        ahead_struct& a = *ra.items[i];
        const bool ok = TEX_png_decode_packed(a.path.c_str(), a.channels, &a.width, &a.height, &a.pixels);
        a.state.store(ok ? 1 : 2, std::memory_order_release);
        a.state.notify_all();
    }
}

void TEX_read_ahead(const tex_ahead_struct* loads, int n)
{
    TEX_end_read_ahead();
    const unsigned cpus = std::thread::hardware_concurrency();
    if (cpus < 2) return;   // nothing runs beside the main thread
    for (int i = 0; i < n; i++) {
        char path[500];
        if (!TEX_full_path(loads[i].hard_path, path, sizeof path)) continue;
        TEX_set_extension(path, ".png");
        auto a = std::make_unique<ahead_struct>();
        a->path = path;
        a->channels = TEX_bytes_per_pixel(loads[i].type, loads[i].filter_type) == 3 ? 3 : 4;
        ra.items.push_back(std::move(a));
    }
    if (ra.items.empty()) return;
    ra.next = 0;
    ra.cursor = 0;
    // A few workers keep well ahead of the uploads; more would only crowd the machine.
    const unsigned workers = cpus - 1 < 4 ? cpus - 1 : 4;
    for (unsigned w = 0; w < workers; w++) ra.workers.emplace_back(decode_items);
}

void TEX_end_read_ahead()
{
    ra.next = ra.items.size();   // the workers finish the files they hold and stop
    for (std::thread& t : ra.workers) t.join();
    ra.workers.clear();
    ra.items.clear();
}

bool TEX_take_read_ahead(const char* path, int channels, int* width, int* height, std::vector<unsigned char>* pixels)
{
    const size_t n = ra.items.size();
    for (size_t k = 0; k < n; k++) {
        const size_t i = (ra.cursor + k) % n;
        ahead_struct& a = *ra.items[i];
        if (a.taken || a.channels != channels || a.path != path) continue;
        a.taken = true;
        ra.cursor = i + 1;
        int s;
        while ((s = a.state.load(std::memory_order_acquire)) == 0) a.state.wait(0, std::memory_order_acquire);
        if (s != 1) return false;
        *width = a.width;
        *height = a.height;
        pixels->swap(a.pixels);
        return true;
    }
    return false;
}
