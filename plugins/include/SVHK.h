/* SVHK: the plug-in interface of the Skyvale flight simulator.
 *
 * A plug-in is an ELF shared object named "*.svh" in the "Resources/plugins" folder of
 * the application. It exports the entry points below with C linkage and calls the API
 * functions of this header. Do not link SVHK: the simulator loads the one copy of the
 * library globally, and a plug-in leaves these names undefined so that they bind to it
 * (link plug-ins without -Wl,--no-undefined).
 *
 * Rules of the boundary:
 * - Texts are copied into the caller's buffer. Name, signature and description buffers
 *   hold 256 characters; path buffers 512. Longer texts are cut.
 * - Handles, reference constants and message parameters are pointer-sized; 0 (NULL)
 *   means none. A handle that was never given out, or was unregistered or purged by a
 *   reload, is answered like an unknown one: getters give 0, setters do nothing.
 * - Array offsets, maxima and counts are in elements (bytes for byte data); a negative
 *   one is refused before any accessor sees it.
 * - Plug-in ids are ints: 0 is the simulator, -1 no plug-in.
 * - An exception escaping a plug-in's callback is caught at the boundary and logged;
 *   the call then gives its neutral answer (a flight loop stops).
 * - Everything runs on the simulator's main thread.
 */
#ifndef SVHK_H
#define SVHK_H

#include <stdint.h>

/* Sizes of the caller's text buffers, bytes with the ending 0. */
#define SVHK_TEXT_MAX 256
#define SVHK_PATH_MAX 512

#ifdef __cplusplus
extern "C" {
#endif

#if defined(SVHK_BUILDING_LIBRARY)
#define SVHK_API __attribute__((visibility("default")))
#else
#define SVHK_API
#endif

/* The entry points must stay visible in a plug-in built with -fvisibility=hidden: the
 * declarations below carry this, and a definition may repeat it. */
#define SVHK_PLUGIN_EXPORT __attribute__((visibility("default")))

/* ---- data-reference type bits ---------------------------------------------------- */
enum {
    SVHKType_Int        = 1,
    SVHKType_Float      = 2,
    SVHKType_Double     = 4,
    SVHKType_FloatArray = 8,
    SVHKType_IntArray   = 16,
    SVHKType_Data       = 32
};

/* ---- messages the library sends from plug-in 0 ----------------------------------- */
enum {
    SVHKMsg_PlaneCrashed      = 101,
    SVHKMsg_PlaneLoaded       = 102, /* param: the aircraft slot, 0 the user's */
    SVHKMsg_FlightStarted     = 103,
    SVHKMsg_SceneryLoaded     = 104,
    SVHKMsg_PlaneCountChanged = 105
};

typedef void* SVHKDataRef;

/* ---- the simulator's published data references: what to expect of some -------------
 * Every reference the simulator publishes is writable, including those meant to be read.
 * "sim/aircraft/acf_struct" and "sim/weapons/wpn_struct" read 0 in every element and
 *   ignore writes: a record's address does not fit an int on this platform.
 * A reference keeps its published type over a variable of another: int references over
 *   float variables read the value toward zero, float references over int variables read
 *   the int's value, and writes convert back (the cabin pressure settings, network_data_rate,
 *   acf_flap_type, acf_con_smooth, has_radar, show_path, master_caution_on,
 *   master_accept_on, wave_dir, meteorite_density, runway_friction, parts/stalled,
 *   weapons/type). acf_gear_steers gives one byte per gear, 0 or 1.
 * Writes that would break an index are ignored: counts and indexes such as acf_num_engines
 *   (0-8), acf_num_tanks (0-3), acf_num_thrustpoints (0-8), number_elumens_projections
 *   (1-16), current_planet (0-1), the GPS destination kind (0-16) and indexes, the target
 *   indexes (0-9), DME_distance_or_time (0-1), HSI_selector and RMI_selector (0-2),
 *   ECAM_mode (0-4), fuel_tank_selector (0-3), language (0-6) and the failure statuses
 *   (0-6); so are NaN and infinite values written to float and double references.
 * Byte texts (the aircraft's tail number, author and description, the airfoil and weapon
 *   names, the build stamps) keep a NUL in the last byte of each text.
 * Airfoil references give four (or two) values per part; parts 44-72 carry no airfoil and
 *   read 0.
 * "sim/graphics/view/view_type" stores a code it does not know as given; the simulator
 *   shows its default view for it from the next frame.
 * "sim/operation/windows/system_window" holds the X11 window id of the main window.
 * Offsets or counts outside a reference copy nothing and answer 0. */

/* ---- entry points a plug-in exports ----------------------------------------------- */
/* Required. Write a NUL-ended name, signature and description (at most 255 characters
 * each); answer 0 to refuse to run. While SVPluginStart runs the plug-in is not yet
 * enabled: its own data references and the variables it shares read 0 and ignore
 * writes until it has returned. */
SVHK_PLUGIN_EXPORT int  SVPluginStart(char* outName, char* outSignature, char* outDescription);
SVHK_PLUGIN_EXPORT void SVPluginStop(void);
SVHK_PLUGIN_EXPORT int  SVPluginEnable(void);   /* nonzero: enabled */
SVHK_PLUGIN_EXPORT void SVPluginDisable(void);
SVHK_PLUGIN_EXPORT void SVPluginReceiveMessage(int fromPlugin, int message, intptr_t param);

/* ---- callback forms --------------------------------------------------------------- */
typedef int    (*SVHKReadInt_f)(void* refcon);
typedef void   (*SVHKWriteInt_f)(void* refcon, int value);
typedef float  (*SVHKReadFloat_f)(void* refcon);
typedef void   (*SVHKWriteFloat_f)(void* refcon, float value);
typedef double (*SVHKReadDouble_f)(void* refcon);
typedef void   (*SVHKWriteDouble_f)(void* refcon, double value);
/* Array and byte readers: a NULL buffer asks for the total count; otherwise copy at most
 * max elements from offset and answer how many were copied. */
typedef int    (*SVHKReadIntArray_f)(void* refcon, int* values, int offset, int max);
typedef void   (*SVHKWriteIntArray_f)(void* refcon, int* values, int offset, int count);
typedef int    (*SVHKReadFloatArray_f)(void* refcon, float* values, int offset, int max);
typedef void   (*SVHKWriteFloatArray_f)(void* refcon, float* values, int offset, int count);
typedef int    (*SVHKReadData_f)(void* refcon, void* bytes, int offset, int max);
typedef void   (*SVHKWriteData_f)(void* refcon, void* bytes, int offset, int count);
typedef void   (*SVHKDataChanged_f)(void* refcon);
/* Answers the next interval: seconds above 0, passes (frames) as a negative count, 0 stop. */
typedef float  (*SVHKFlightLoop_f)(float sinceLastCall, float elapsedTime, int counter, void* refcon);

/* ---- drawing, windows, keys ----------------------------------------------------------- */
/* Drawing phases. Callbacks run in every dome render of a frame: draw there, never step
 * state (use a flight loop for that). A before-callback answering 0 skips the simulator's
 * own drawing of that step. */
enum {
    SVHKPhase_FirstScene       = 0,
    SVHKPhase_Terrain          = 5,
    SVHKPhase_Airports         = 10,
    SVHKPhase_Vectors          = 15,
    SVHKPhase_Objects          = 20,
    SVHKPhase_Airplanes        = 25,
    SVHKPhase_LastScene        = 30,
    SVHKPhase_FirstCockpit     = 35,
    SVHKPhase_Panel            = 40,
    SVHKPhase_Gauges           = 45,
    SVHKPhase_Window           = 50,
    SVHKPhase_LastCockpit      = 55
};

/* Key-event flags. An auto-repeated press carries neither Down nor Up. */
enum {
    SVHKKey_Shift = 1,
    SVHKKey_Alt   = 2,
    SVHKKey_Ctrl  = 4,
    SVHKKey_Down  = 8,
    SVHKKey_Up    = 16
};

/* Mouse status in a window's mouse callback. */
enum { SVHKMouse_Down = 1, SVHKMouse_Drag = 2, SVHKMouse_Up = 3 };

typedef void* SVHKWindowID;
typedef void* SVHKHotKeyID;
typedef void* SVHKMenuID;

/* Answer 1 to let the simulator draw the step (before-callbacks), 0 to skip it. */
typedef int  (*SVHKDrawCallback_f)(int phase, int before, void* refcon);
/* character, flags, API key code (one byte); answer 0 to consume the key. */
typedef int  (*SVHKKeySniffer_f)(char character, int flags, unsigned char key, void* refcon);
typedef void (*SVHKDrawWindow_f)(SVHKWindowID window, void* refcon);
/* losingFocus 1: a call with no key; window is then the window taking the focus, or 0. */
typedef void (*SVHKHandleKey_f)(SVHKWindowID window, char character, int flags, unsigned char key,
                                void* refcon, int losingFocus);
/* x, y in screen coordinates, y up; answer nonzero to a press to get its drags and release. */
typedef int  (*SVHKHandleMouseClick_f)(SVHKWindowID window, int x, int y, int status, void* refcon);
typedef void (*SVHKHotKey_f)(void* refcon);
typedef void (*SVHKMenuHandler_f)(void* menuRefcon, void* itemRefcon);

/* ---- camera and aircraft ----------------------------------------------------------------- */
typedef struct {
    float x, y, z;              /* local metres, x east, y up, z south */
    float pitch, heading, roll; /* degrees */
    float zoom;
} SVHKCameraPosition_t;
/* Called once a frame while the plug-in controls the camera: write the position and answer
 * nonzero to keep control, 0 to give it up. position is NULL and losingControl 1 when the
 * control ends for another reason. */
typedef int  (*SVHKCameraControl_f)(SVHKCameraPosition_t* position, int losingControl, void* refcon);
enum { SVHKCamera_UntilViewChanges = 1, SVHKCamera_Forever = 2 };
typedef void (*SVHKPlanesAvailable_f)(void* refcon);

/* What a plug-in asks an aircraft it draws to look like; structSize: bytes filled. */
#ifndef SVHK_PLANE_DRAW_STATE_DEFINED
#define SVHK_PLANE_DRAW_STATE_DEFINED
typedef struct SVHKPlaneDrawState_t {
    int32_t structSize;         /* 44 for the whole record */
    float   gearPosition, flapRatio, spoilerRatio, speedBrakeRatio, slatRatio, wingSweep;
    float   thrust, yolkPitch, yolkHeading, yolkRoll;
} SVHKPlaneDrawState_t;
#endif

/* ---- host entry points (called by the simulator) ------------------------------------ */
struct SVHKHooks;
SVHK_API int  SVHKInitializePlugins(const char* systemPath, struct SVHKHooks* hooks);
SVHK_API void SVHKShutdownPlugins(void);
SVHK_API int  SVHKInitialized(void);
SVHK_API int  SVHKEventHook(int code, float elapsedTime, float unused, int param, int unused2);
SVHK_API int  SVHKDoDrawingHook(int phase);
SVHK_API int  SVHKDrawingPhaseCanRefuse(int phase);   /* 1: a callback may answer 0 to that phase */
SVHK_API int  SVHKMouseClickHook(int x, int y, int down);
SVHK_API int  SVHKKeyPressHook(int message, int key, int keyData);
SVHK_API int  SVHKCameraHook(float* x, float* y, float* z, float* pitch, float* heading,
                             float* roll, float* zoom);
SVHK_API int  SVHKMenuHook(int command);
SVHK_API int  SVHKCheckMenuHook(int menu, int item, int* outState);
SVHK_API int  SVHKMenuItemEnabled(int menu, int item);
SVHK_API int  SVHKGetNumberPlanesToHandle(int count, int flag);
SVHK_API void SVHKUpdatePlaneNameAndPath(int slot, char* outFileName, char* outPath);

/* ---- plug-in management ------------------------------------------------------------ */
SVHK_API int  SVHKGetMyID(void);
SVHK_API int  SVHKCountPlugins(void);
SVHK_API int  SVHKGetNthPlugin(int index);
SVHK_API int  SVHKFindPluginByPath(const char* path);
SVHK_API int  SVHKFindPluginBySignature(const char* signature);
SVHK_API void SVHKGetPluginInfo(int id, char* outName, char* outPath, char* outSignature,
                                char* outDescription);
SVHK_API int  SVHKIsPluginEnabled(int id);
SVHK_API int  SVHKEnablePlugin(int id);
SVHK_API void SVHKDisablePlugin(int id);
SVHK_API void SVHKReloadPlugins(void);
SVHK_API void SVHKSendMessageToPlugin(int toPlugin, int message, intptr_t param); /* -1: all */

/* ---- data references and shared data ------------------------------------------------ */
SVHK_API SVHKDataRef SVHKFindDataRef(const char* name);
SVHK_API int    SVHKIsDataRefGood(SVHKDataRef ref);
SVHK_API int    SVHKCanWriteDataRef(SVHKDataRef ref);
SVHK_API int    SVHKGetDataRefTypes(SVHKDataRef ref);
SVHK_API int    SVHKGetDatai(SVHKDataRef ref);
SVHK_API void   SVHKSetDatai(SVHKDataRef ref, int value);
SVHK_API float  SVHKGetDataf(SVHKDataRef ref);
SVHK_API void   SVHKSetDataf(SVHKDataRef ref, float value);
SVHK_API double SVHKGetDatad(SVHKDataRef ref);
SVHK_API void   SVHKSetDatad(SVHKDataRef ref, double value);
SVHK_API int    SVHKGetDatavi(SVHKDataRef ref, int* values, int offset, int max);
SVHK_API void   SVHKSetDatavi(SVHKDataRef ref, int* values, int offset, int count);
SVHK_API int    SVHKGetDatavf(SVHKDataRef ref, float* values, int offset, int max);
SVHK_API void   SVHKSetDatavf(SVHKDataRef ref, float* values, int offset, int count);
SVHK_API int    SVHKGetDatab(SVHKDataRef ref, void* bytes, int offset, int max);
SVHK_API void   SVHKSetDatab(SVHKDataRef ref, void* bytes, int offset, int count);
SVHK_API SVHKDataRef SVHKRegisterDataAccessor(const char* name, int types, int writable,
        SVHKReadInt_f readInt, SVHKWriteInt_f writeInt,
        SVHKReadFloat_f readFloat, SVHKWriteFloat_f writeFloat,
        SVHKReadDouble_f readDouble, SVHKWriteDouble_f writeDouble,
        SVHKReadIntArray_f readIntArray, SVHKWriteIntArray_f writeIntArray,
        SVHKReadFloatArray_f readFloatArray, SVHKWriteFloatArray_f writeFloatArray,
        SVHKReadData_f readData, SVHKWriteData_f writeData,
        void* readRefcon, void* writeRefcon);
SVHK_API void   SVHKUnregisterDataAccessor(SVHKDataRef ref);
/* A variable many plug-ins share; every write of a single value calls the callbacks. */
SVHK_API int    SVHKShareData(const char* name, int type, SVHKDataChanged_f callback, void* refcon);
SVHK_API int    SVHKUnshareData(const char* name, int type, SVHKDataChanged_f callback, void* refcon);

/* ---- flight loops ------------------------------------------------------------------- */
SVHK_API void  SVHKRegisterFlightLoopCallback(SVHKFlightLoop_f callback, float interval, void* refcon);
SVHK_API void  SVHKUnregisterFlightLoopCallback(SVHKFlightLoop_f callback, void* refcon);
SVHK_API void  SVHKSetFlightLoopCallbackInterval(SVHKFlightLoop_f callback, float interval,
                                                 int relativeToNow, void* refcon);
SVHK_API float SVHKGetElapsedTime(void);
SVHK_API int   SVHKGetCycleNumber(void);

/* ---- simulator services ------------------------------------------------------------- */
SVHK_API void SVHKGetScreenSize(int* outWidth, int* outHeight);
SVHK_API void SVHKGetMouseLocation(int* outX, int* outY);
SVHK_API void SVHKSetGraphicsState(int fog, int textureUnits, int lighting, int alphaTesting,
                                   int alphaBlending, int depthTesting, int depthWriting);
SVHK_API void SVHKBindTexture2d(int textureNumber, int textureUnit);
SVHK_API void SVHKGenerateTextureNumbers(int* outNumbers, int count);
SVHK_API int  SVHKGetTexture(int textureId);
SVHK_API void SVHKWorldToLocal(double lat, double lon, double alt, double* outX, double* outY, double* outZ);
SVHK_API void SVHKLocalToWorld(double x, double y, double z, double* outLat, double* outLon, double* outAlt);
SVHK_API void SVHKDrawTranslucentDarkBox(int left, int top, int right, int bottom);
SVHK_API void SVHKDrawString(const float* colourRGB, int x, int y, const char* text, const int* wrapWidth,
                              int font);
SVHK_API void SVHKDrawNumber(const float* colourRGB, int x, int y, double value, int digits, int decimals,
                             int showSign, int font);
SVHK_API void SVHKGetFontDimensions(int font, int* outWidth, int* outHeight, int* outDigitsOnly);
SVHK_API int  SVHKGetFirstNavAid(void);
SVHK_API int  SVHKGetNextNavAid(int ref);
SVHK_API int  SVHKFindFirstNavAidOfType(int kind);
SVHK_API int  SVHKFindLastNavAidOfType(int kind);
SVHK_API int  SVHKFindNavAid(const char* nameFragment, const char* idFragment, float* lat, float* lon,
                             int* frequency, int kinds);
SVHK_API void SVHKGetNavAidInfo(int ref, int* outKind, float* outLat, float* outLon, float* outHeight,
                                int* outFrequency, float* outHeading, char* outId, char* outName,
                                char* outInRegion);
SVHK_API int  SVHKCountFMSEntries(void);
SVHK_API int  SVHKGetDisplayedFMSEntry(void);
SVHK_API int  SVHKGetDestinationFMSEntry(void);
SVHK_API void SVHKSetDisplayedFMSEntry(int index);
SVHK_API void SVHKSetDestinationFMSEntry(int index);
SVHK_API void SVHKGetFMSEntryInfo(int index, int* outKind, char* outId, int* outRef, int* outAltitude,
                                  float* outLat, float* outLon);
SVHK_API void SVHKSetFMSEntryInfo(int index, int ref, int altitude);
SVHK_API void SVHKSetFMSEntryLatLon(int index, float lat, float lon, int altitude);
SVHK_API void SVHKClearFMSEntry(int index);
SVHK_API int  SVHKGetGPSDestinationType(void);
SVHK_API int  SVHKGetGPSDestination(void);
SVHK_API void SVHKSimulateKeyPress(int keyType, int key);
SVHK_API void SVHKSpeakString(const char* text);
SVHK_API void SVHKCommandKeyStroke(int command);
SVHK_API void SVHKReloadScenery(void);
/* 1 English, 2 French, 3 German, 4 Italian, 5 Spanish, 6 Korean; 0 for none and for
 * Portuguese, which has no number of its own. */
SVHK_API int  SVHKGetLanguage(void);
SVHK_API void SVHKDebugString(const char* text);

/* ---- drawing callbacks and key sniffers ------------------------------------------------ */
/* before: 1 before the simulator draws the phase, 0 after. Answers 0 for a duplicate. */
SVHK_API int  SVHKRegisterDrawCallback(SVHKDrawCallback_f callback, int phase, int before, void* refcon);
SVHK_API int  SVHKUnregisterDrawCallback(SVHKDrawCallback_f callback, int phase, int before, void* refcon);
/* beforeWindows 1: sees keys ahead of the hot keys and the focus window. */
SVHK_API int  SVHKRegisterKeySniffer(SVHKKeySniffer_f callback, int beforeWindows, void* refcon);
SVHK_API int  SVHKUnregisterKeySniffer(SVHKKeySniffer_f callback, int beforeWindows, void* refcon);

/* ---- windows ------------------------------------------------------------------------- */
/* Screen coordinates with y up: top above bottom; a point on the right or top edge is
 * outside. The newest window is in front. Draw callbacks run in every dome render. */
SVHK_API SVHKWindowID SVHKCreateWindow(int left, int top, int right, int bottom, int visible,
                                       SVHKDrawWindow_f draw, SVHKHandleKey_f key,
                                       SVHKHandleMouseClick_f mouse, void* refcon);
SVHK_API void SVHKDestroyWindow(SVHKWindowID window);
SVHK_API void SVHKGetWindowGeometry(SVHKWindowID window, int* outLeft, int* outTop, int* outRight,
                                    int* outBottom);
SVHK_API void SVHKSetWindowGeometry(SVHKWindowID window, int left, int top, int right, int bottom);
SVHK_API int  SVHKGetWindowIsVisible(SVHKWindowID window);
SVHK_API void SVHKSetWindowIsVisible(SVHKWindowID window, int visible);
SVHK_API void* SVHKGetWindowRefCon(SVHKWindowID window);
SVHK_API void SVHKSetWindowRefCon(SVHKWindowID window, void* refcon);
/* 0 gives the keyboard back to the simulator. */
SVHK_API void SVHKTakeKeyboardFocus(SVHKWindowID window);
SVHK_API void SVHKBringWindowToFront(SVHKWindowID window);
SVHK_API int  SVHKIsWindowInFront(SVHKWindowID window);

/* ---- hot keys -------------------------------------------------------------------------- */
/* key: an API key code (one byte); flags must equal the event's flags exactly, so 8 is a
 * plain first press. Descriptions are kept to 255 characters. */
SVHK_API SVHKHotKeyID SVHKRegisterHotKey(int key, int flags, const char* description,
                                         SVHKHotKey_f callback, void* refcon);
SVHK_API void SVHKUnregisterHotKey(SVHKHotKeyID hotKey);
SVHK_API int  SVHKCountHotKeys(void);
SVHK_API SVHKHotKeyID SVHKGetNthHotKey(int index);
SVHK_API void SVHKGetHotKeyInfo(SVHKHotKeyID hotKey, unsigned char* outKey, int* outFlags,
                                char* outDescription, int* outPlugin);
SVHK_API void SVHKSetHotKeyCombination(SVHKHotKeyID hotKey, int key, int flags);
/* "Unknown" for a code without a name; the text belongs to the library. */
SVHK_API const char* SVHKGetVirtualKeyDescription(int key);

/* ---- menus ----------------------------------------------------------------------------- */
SVHK_API SVHKMenuID SVHKFindPluginsMenu(void);
/* parent 0: a menu of the menu bar; else a submenu under item parentItem of parent. */
SVHK_API SVHKMenuID SVHKCreateMenu(const char* name, SVHKMenuID parent, int parentItem,
                                   SVHKMenuHandler_f handler, void* menuRefcon);
SVHK_API void SVHKDestroyMenu(SVHKMenuID menu);          /* the owner only */
SVHK_API void SVHKClearAllMenuItems(SVHKMenuID menu);    /* the owner only */
SVHK_API int  SVHKAppendMenuItem(SVHKMenuID menu, const char* name, void* itemRefcon, int forcePlain);
SVHK_API void SVHKAppendMenuSeparator(SVHKMenuID menu);
SVHK_API void SVHKSetMenuItemName(SVHKMenuID menu, int item, const char* name, int forcePlain);
/* check state: 0 no check mark, 1 unmarked, 2 marked */
SVHK_API void SVHKCheckMenuItem(SVHKMenuID menu, int item, int state);
SVHK_API void SVHKCheckMenuItemState(SVHKMenuID menu, int item, int* outState);
SVHK_API void SVHKEnableMenuItem(SVHKMenuID menu, int item, int enabled);

/* ---- camera -------------------------------------------------------------------------- */
SVHK_API void SVHKControlCamera(int howLong, SVHKCameraControl_f callback, void* refcon);
SVHK_API void SVHKDontControlCamera(void);
SVHK_API int  SVHKIsCameraBeingControlled(int* outHowLong);
SVHK_API void SVHKReadCameraPosition(SVHKCameraPosition_t* outPosition);

/* ---- aircraft and multiplayer planes -------------------------------------------------- */
/* Slots 0-9; 0 is the user's aircraft. */
SVHK_API void SVHKSetUsersAircraft(const char* path);
SVHK_API void SVHKPlaceUserAtAirport(const char* airportCode);
SVHK_API void SVHKCountAircraft(int* outTotal, int* outActive, int* outController);
SVHK_API void SVHKGetNthAircraftModel(int index, char* outFileName, char* outPath);
/* models: NULL or a NULL-ended list of at most 10 paths, entry i for slot i (entry 0 is
 * never applied to the user's aircraft). Answers 1 when the caller holds the planes; else,
 * with a callback, it is called once when they are released. */
SVHK_API int  SVHKAcquirePlanes(char** models, SVHKPlanesAvailable_f callback, void* refcon);
SVHK_API void SVHKReleasePlanes(void);
SVHK_API void SVHKSetActiveAircraftCount(int count);
/* index 0-9; 0 is kept in the list but never loads over the user's aircraft */
SVHK_API void SVHKSetAircraftModel(int index, const char* path);
SVHK_API void SVHKDisableAIForPlane(int plane);                    /* plane 0-9 */
/* Only by the holder of the planes. A slot at or above the simulator's aircraft count
 * (the rendering options' number of aircraft) is not drawn. The gear position is set on
 * all six gears, parts 67-72. */
SVHK_API void SVHKDrawAircraft(int plane, float x, float y, float z, float pitch, float roll, float yaw,
                               int fullDraw, SVHKPlaneDrawState_t* drawState);
SVHK_API void SVHKReinitUsersPlane(void);

/* ---- utilities ---------------------------------------------------------------------- */
SVHK_API void        SVHKGetSystemPath(char* outPath);   /* ends with "/" */
SVHK_API void        SVHKGetPrefsPath(char* outPath);
SVHK_API const char* SVHKGetDirectorySeparator(void);   /* "/" */
/* Cuts path in place to its folder and answers the file name inside it. */
SVHK_API char*       SVHKExtractFileAndPath(char* path);
/* Lists a folder by byte order into names (NUL-separated) from entry first on; answers 1
 * when the whole rest of the listing fit, with an empty name and a NULL index after it. */
SVHK_API int         SVHKGetDirectoryContents(const char* folder, int first, char* names, int namesSize,
                                              char** indices, int indexCount, int* outTotal,
                                              int* outReturned);
SVHK_API void        SVHKGetVersions(int* outSimVersion, int* outLibraryVersion, int* outHostId);
/* Pressed buttons stay held, re-pressed every frame, until released as often. */
SVHK_API void        SVHKCommandButtonPress(int button);
SVHK_API void        SVHKCommandButtonRelease(int button);

#ifdef __cplusplus
}
#endif

#endif /* SVHK_H */
