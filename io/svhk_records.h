// The records that cross the plug-in boundary by address. Plain C layouts of fixed-width
// members only: the plug-in manager library compiles this header too and links nothing
// of the simulator.
#pragma once
#include <cstddef>
#include <cstdint>

// What a plug-in asks an aircraft to look like when it has the simulator draw it.
// structSize says how many leading bytes the plug-in filled; the rest keep the defaults.
#ifndef SVHK_PLANE_DRAW_STATE_DEFINED   // the plug-in header carries the same layout
#define SVHK_PLANE_DRAW_STATE_DEFINED
struct SVHKPlaneDrawState_t {
    int32_t structSize;         // bytes filled by the caller, 44 for the whole record
    float   gearPosition;       // 0 up .. 1 down
    float   flapRatio;          // 0..1
    float   spoilerRatio;       // 0..1
    float   speedBrakeRatio;    // 0..1
    float   slatRatio;          // 0..1
    float   wingSweep;          // 0..1
    float   thrust;             // 0..1, every engine
    float   yolkPitch;          // -1..1
    float   yolkHeading;        // -1..1
    float   yolkRoll;           // -1..1
};
#endif
static_assert(sizeof(SVHKPlaneDrawState_t) == 44, "the draw state is 44 bytes on every platform");
static_assert(offsetof(SVHKPlaneDrawState_t, gearPosition) == 4 && offsetof(SVHKPlaneDrawState_t, yolkRoll) == 40,
              "the draw state's fields sit where plug-ins built against it put them");

// The simulator's services as the plug-in manager library calls them. The simulator owns
// the one record, fills every slot before it starts the library, and the library keeps
// its address for its whole life. Slots never move: a record shorter than this one never
// has its last slots called.
struct SVHKHooks {
    int32_t version;     // 2
    int32_t structSize;  // sizeof(SVHKHooks)
    void  (*SVHKGetScreenSize_f)(int* width, int* height);
    void  (*SVHKGetMouseLocation_f)(int* x, int* y, int unclamped);
    void  (*SVHKSetGraphicsState_f)(int fog, int textureUnits, int lighting, int alphaTesting,
                                    int alphaBlending, int depthTesting, int depthWriting);
    void  (*SVHKBindTexture2d_f)(int textureNumber, int textureUnit);
    void  (*SVHKGenerateTextureIDs_f)(int* numbers, int count);
    int   (*SVHKGetTexture_f)(int textureId);
    void  (*SVHKWorldToLocal_f)(double lat, double lon, double alt, double* x, double* y, double* z);
    void  (*SVHKLocalToWorld_f)(double x, double y, double z, double* lat, double* lon, double* alt);
    void  (*SVHKDrawTranslucentDarkBox_f)(int left, int top, int right, int bottom);
    void  (*SVHKDrawString_f)(const float* colour, int x, int y, const char* text, const int* wrapWidth, int font);
    void  (*SVHKDrawNumber_f)(const float* colour, int x, int y, double value, int digits, int decimals,
                              int showSign, int font);
    void  (*SVHKGetFontDimensions_f)(int font, int* width, int* height, int* digitsOnly);
    float (*SVHKGetElapsedTime_f)(void);
    void  (*SVHKReadCameraPosition_f)(float* x, float* y, float* z, float* pitch, float* heading,
                                      float* roll, float* zoom);
    void  (*SVHKDrawPlane_f)(int slot, float x, float y, float z, float pitch, float roll, float yaw,
                             int fullDraw, SVHKPlaneDrawState_t* state);
    void  (*SVHKLoadPlane_f)(int slot, const char* path, const char* fileName);
    void  (*SVHKGetPlaneName_f)(int slot, char* path, char* fileName);
    int   (*SVHKCountPlanes_f)(void);
    void  (*SVHKLoadAirport_f)(const char* identifier);
    void  (*SVHKSimulateKeyPress_f)(int keyType, int key);
    void  (*SVHKSpeakString_f)(const char* text);
    void  (*SVHKCommandKeyStroke_f)(int command);
    void  (*SVHKCommandButtonPress_f)(const int* buttons, int release, int continuous);
    void  (*SVHKGetSystemPath_f)(char* path);
    void  (*SVHKGetPrefsPath_f)(char* path);
    void  (*SVHKGetVersions_f)(int* simVersion, int* hostId);
    int   (*SVHKGetLanguage_f)(void);
    void  (*SVHKDebugString_f)(const char* text);
    int   (*SVHKCreateMenu_f)(int parentMenu, int parentItem, const char* name);
    int   (*SVHKAppendMenu_f)(int menu, int item, const char* name, int forcePlain);
    void  (*SVHKSetMenuTitle_f)(int menu, int item, const char* name, int forcePlain);
    void  (*SVHKDestroyMenu_f)(int menu);
    void  (*SVHKReinitFlight_f)(int a, int b);
    void  (*SVHKShiftScenery_f)(void);
    int   (*SVHKGetFirstNavAid_f)(void);
    int   (*SVHKGetNextNavAid_f)(int ref);
    int   (*SVHKFindFirstNavAidOfType_f)(int kind);
    int   (*SVHKFindLastNavAidOfType_f)(int kind);
    int   (*SVHKFindNavAid_f)(const char* name, const char* id, float* lat, float* lon, int* freq, int kinds);
    void  (*SVHKGetNavAidInfo_f)(int ref, int* kind, float* lat, float* lon, float* height, int* freq,
                                 float* heading, char* id, char* name, char* inRegion);
    int   (*SVHKCountFMSEntries_f)(void);
    int   (*SVHKGetDisplayedFMSEntry_f)(void);
    int   (*SVHKGetDestinationFMSEntry_f)(void);
    void  (*SVHKSetDisplayedFMSEntry_f)(int index);
    void  (*SVHKSetDestinationFMSEntry_f)(int index);
    void  (*SVHKGetFMSEntryInfo_f)(int index, int* kind, char* id, int* ref, int* alt, float* lat, float* lon);
    void  (*SVHKSetFMSEntryInfo_f)(int index, int ref, int alt);
    void  (*SVHKSetFMSEntryLatLon_f)(int index, float lat, float lon, int alt);
    void  (*SVHKClearFMSEntry_f)(int index);
    int   (*SVHKGetGPSDestinationType_f)(void);
    int   (*SVHKGetGPSDestination_f)(void);
};
static_assert(sizeof(SVHKHooks) == 8 + 51 * sizeof(void*), "51 slots after the two ints, no padding");
static_assert(offsetof(SVHKHooks, SVHKGetGPSDestination_f) == 8 + 50 * sizeof(void*),
              "the last slot sits where the simulator puts it");
