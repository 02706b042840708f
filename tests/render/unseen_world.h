// For cases that never draw the world: the simulator's world and sea textures, some
// hundred files it decodes and uploads at its first frame, are only marked loaded. The
// other programs load none: the guard does nothing there.
#pragma once
#include "render/world_init.h"
#include "shell/HL_TYPES.h"
#include "shell/program_kind.h"

struct UnseenWorld {
    UnseenWorld()
    {
        if constexpr (APP_IS_SIM) WORLD_set_texture_loader(mark);
    }
    ~UnseenWorld()
    {
        if constexpr (APP_IS_SIM) WORLD_set_texture_loader(nullptr);
    }
    UnseenWorld(const UnseenWorld&) = delete;
    UnseenWorld& operator=(const UnseenWorld&) = delete;

private:
    static int mark(int, int index, int, const char*)
    {
        ren.tex_vram[index] = 1;
        return 1;
    }
};
