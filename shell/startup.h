// The shell start-up: run once by every program before anything else touches the
// shared state. Ends the program itself (fatal alert) when it cannot go on.
#pragma once

void MACIBM_init();

void MACIBM_set_interface_area();
// maps the 1024 x 768 interface area onto the screen in use (xy_scale, offsets and
// the visible rectangle of mnw)

struct gl_caps_struct {
    int opengl_12, clamp_SGI, clamp_ARB, mul_tex, env_add, dis_fog, comp_ARB, comp_S3TC;
};
gl_caps_struct MACIBM_gl_findings(const char* version, const char* extensions);
// the capability findings of the OpenGL probe from the driver's strings

void MACIBM_finishup(int is_normal_exit);
// shuts the program down in order; nonzero saves the preferences

void MACIBM_showinit(const char* init_string);
// the start-up screen with its progress bar; draws only while plot_init_lights is set

void MACIBM_showprogress(const char* text);
// the same for one of many small steps within a step (each bitmap of a load): traced
// and counted on the bar every time, drawn only when the last start-up screen is 1/20 s
// old, so a run of small steps draws no more than 20 screens a second
