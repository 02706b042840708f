/*
 * Takes the place of the C library's getaddrinfo and parks look-ups of one name on a condition
 * variable; a flag and a counter under one mutex tie the resolving threads to the test that holds
 * and frees them.
 */
#include "tests/io/slow_resolver.h"

#include <dlfcn.h>
#include <netdb.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace {

std::mutex m;
std::condition_variable cv;
bool held = false;
int waiting = 0;

}  // namespace

void SLOW_hold()
{
    std::lock_guard<std::mutex> l(m);
    held = true;
}

void SLOW_let_go()
{
    {
        std::lock_guard<std::mutex> l(m);
        held = false;
    }
    cv.notify_all();
}

bool SLOW_waiting()
{
    std::lock_guard<std::mutex> l(m);
    return waiting > 0;
}

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** res)
{
    using real_t = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const real_t real = (real_t)dlsym(RTLD_NEXT, "getaddrinfo");
    if (node && !strcmp(node, "slow.test")) {
        std::unique_lock<std::mutex> l(m);
        waiting++;
        // The wait gives up the mutex, so SLOW_let_go and SLOW_waiting can run meanwhile.
        cv.wait_for(l, std::chrono::seconds(10), [] { return !held; });
        waiting--;
        node = "127.0.0.1";
    }
    return real(node, service, hints, res);
}
