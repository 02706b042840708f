// The main window's native id, for plug-ins that talk to the window system themselves.
// Apart from platform.cpp: the window-system headers define names that clash with ours.
#include "shell/platform/platform.h"

#include <SDL.h>
#include <SDL_syswm.h>

unsigned long PLAT_native_window()
{
    SDL_Window* w = static_cast<SDL_Window*>(PLAT_sdl_window());
    if (!w) return 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(w, &info)) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) return (unsigned long)info.info.x11.window;
#endif
    return 0;
}
