// mnw: the application and window record shared by every module of all five programs.
// Zero-filled by the shell start-up before any default is set; no accessors, every
// module reads and writes the fields directly. The same layout serves all programs.
#pragma once
#include <cstdint>

enum {
    MNW_MENUS      = 1520,  // menu slots; slot 1519 is the choice box's pop-up list
    MNW_ITEMS      = 300,   // items per menu
    MNW_NAME       = 40,    // menu and item names: 39 characters
    MNW_TEXT_LINES = 1400,  // lines of the language text table
    MNW_DATA_SETS  = 200,   // data-output selections
    MNW_AXES       = 15,
    MNW_BUTTONS    = 96,
    MNW_THRO_CHANS = 9,
    MNW_VIEWS      = 9,
    MNW_KEYS       = 97
};

struct mnw_struct {
    // ---- window and screen: Parts of the shell write, everyone reads ----
    void*   window;                 // the main window (platform handle)
    char    win_name[500];          // title of the current screen window
    int32_t top_win;                // 0 flying, -1 start-up, 2..24 sim screens, 996 alert, 997 save question, 998 open, 999 save
    int32_t menu_up;                // dropped menu, -1 none
    float   win_x, win_y;           // interface units: origin of the current window (the panel moves it per instrument)
    float   win_dx, win_dy;         // interface units: size of the current window
    int32_t cursor_type;            // 0 arrow, 1 none, 2..11 our own cursors; reset every frame

    // ---- display mode and interface geometry ----
    int32_t x_res_now, y_res_now;   // pixels in use
    int32_t col_res_now;            // colour bits in use
    int32_t set_res_now;            // nonzero: switch the display to the mode above
    int32_t tex_res;                // texture resolution 0..4, default 3
    int32_t x_res_req, y_res_req, col_res_req, set_res_req;  // requested mode (resolution preferences)
    float   xy_scale;               // pixels per interface unit
    float   x_off, y_off;           // interface units: offset of the 1024 x 768 area on the screen
    float   x1_pix, y1_pix, x2_pix, y2_pix;   // interface units: visible screen rectangle
    float   x1_rat, y1_rat, x2_rat, y2_rat;   // 3-D view rectangle as screen fractions; the camera sets them

    // ---- menus ----
    char    menu_name[MNW_MENUS][MNW_NAME];
    int32_t menu_prnt[MNW_MENUS];   // parent menu of a submenu, -1 on the menu bar
    char    item_name[MNW_MENUS][MNW_ITEMS][MNW_NAME];
    int32_t item_code[MNW_MENUS][MNW_ITEMS];
    int32_t is_korean[MNW_MENUS][MNW_ITEMS];
    float   menux1[MNW_MENUS], menuy1[MNW_MENUS], menux2[MNW_MENUS], menuy2[MNW_MENUS];
    float   itemx1[MNW_MENUS][MNW_ITEMS], itemy1[MNW_MENUS][MNW_ITEMS];
    float   itemx2[MNW_MENUS][MNW_ITEMS], itemy2[MNW_MENUS][MNW_ITEMS];

    // ---- help, text table and spoken line ----
    char    help_message[500];      // emptied every frame; widgets under the mouse fill it
    char    text[MNW_TEXT_LINES][500];  // the language text table
    char    verbal_string[500];     // last spoken sentence
    float   verbal_timeout;         // totl_time until which verbal_string shows

    // ---- mouse and keyboard of the frame: the window procedure records, the frame derives ----
    float   mx, my;                 // interface units relative to the window origin, y upward
    int32_t mouse_clicked;
    int32_t mouse_double_clicked;
    int32_t mouse_lifted;
    int32_t now_dragging;
    int32_t delay_dragging;
    int32_t mouse_wheel;            // notches summed since the screen opened
    int32_t key_hit;
    int32_t key_pressed;
    float   m_move_time;            // REAL_time of the last move over 0.5 units, or of the last press
    float   m_down_time;            // REAL_time of the last press
    int32_t fire_key_is_down;
    int32_t any_key_is_down;

    // ---- data output ----
    int32_t Binet[MNW_DATA_SETS];
    int32_t Bdisk[MNW_DATA_SETS];
    int32_t disk_out;
    int32_t Bgraf[MNW_DATA_SETS];
    int32_t Breal[MNW_DATA_SETS];
    char    key[MNW_KEYS];          // the command-key characters
    int32_t Psumm[3];
    float   dis_travelled;          // metres

    // ---- movie recorder ----
    int32_t has_QT_movie;
    char    movie_entered_name[500];
    char    movie_entered_path[500];
    char    movie_actual_path[500];
    int32_t movie_take;
    int32_t movie_in_prog;
    int32_t movie_dx, movie_dy;     // pixels
    float   movie_framerate;        // frames per second

    // ---- joystick, yoke and cockpit hardware ----
    int32_t has_joy;
    int32_t mouse_is_joy;
    float   YK_ptch, YK_roll, YK_hdng;   // ratios -1..1
    float   AS_ptch, AS_roll, AS_hdng;
    float   joy_null_rat[3];
    float   joy_power_rat[3];
    float   damp_rat[3];
    int32_t joy_AXIS_use[MNW_AXES];
    int32_t joy_BUTN_use[MNW_BUTTONS];
    int32_t joy_rev_axis[MNW_AXES];
    float   lo_raw_dat[MNW_AXES], hi_raw_dat[MNW_AXES];
    float   joy_raw_dat[MNW_AXES];
    int32_t n_button_pressed[MNW_BUTTONS], o_button_pressed[MNW_BUTTONS];
    float   PFC_thro_min[MNW_THRO_CHANS], PFC_thro_max[MNW_THRO_CHANS];
    int32_t eq_ped_nobrk, eq_ped_wibrk, eq_FLcollec, eq_FLradios, eq_FLthroquad, eq_VRFseat, eq_rcjoy,
            eq_eDimensional, eq_cirrusII_fun, eq_cirrusII_app, eq_pfc_pedals, eq_pfc_cirrus,
            eq_pfc_center_con, eq_pfc_brake_tog;

    // ---- panel scrolling and view ----
    int32_t look_up_mode;
    float   look_up_UP[MNW_VIEWS], look_up_CTR[MNW_VIEWS], look_up_DN[MNW_VIEWS];
    float   look_up;
    float   look_down_deg_req, look_down_deg_act;   // degrees

    // ---- language and options ----
    int32_t lang;                   // 0..6; -1 until a language was chosen
    int32_t keylist_up;
    int32_t start_qfl;
    int32_t paused;
    int32_t framerateOK;
    int32_t is_tarnwell;            // training-device edition
    int32_t track_net;
    int32_t track_cpu;
    int32_t cyc_out;
    int32_t search_type;
    int32_t entry_field;            // text field with the keyboard, -1 none
    int32_t typing_message;

    // ---- sound ----
    int32_t voice_avail, voice_on;
    int32_t sound_avail, sound_on;
    int32_t headset_on;
    int32_t radio_chatter_on;
    float   vol_rat;                // 0..1

    // ---- map window ----
    float   map_zoom;
    float   map_pix_per_meter;      // interface units per metre
    float   map_os_x, map_os_z;     // metres
    float   map_x1_pix, map_y1_pix, map_x2_pix, map_y2_pix;

    // ---- frame timing and clocks: the frame updates the first group ----
    int32_t cntr_FM;                // frames counted while flying
    int32_t cntr_UI;                // frames counted while a screen is open
    float   prd_FM;                 // s, flight-model period, 0.001..0.08
    float   prd_UI;                 // s, interface period, 0.0001..9999.9
    float   rt_rat_FM, rt_rat_UI;   // measured real time / period, 0.5..1.5
    float   REAL_time;              // s since the first frame after start-up
    float   miss_time;              // s since the last flight start
    int32_t first_miss_cycle;
    float   totl_time;              // s of simulated running time
    int32_t first_totl_cycle;
    float   inet_time;              // s, time base of network, replay and recorder
    float   timr_time;              // s, panel timer
    float   zulu_time;              // s of the day, 0..86400
    float   locl_time;              // s of the day
    float   prd_max;                // s, longest acceptable flight-model period
    int32_t timer_running;
    int32_t use_sys_time;
    float   sys_offset_hours;
    int32_t locl_date_jan1;         // day of the year from 1 January
    int32_t replay_mode;

    // ---- pulse flags: 1 in the frames in which their pulse fires ----
    int32_t puff01, puff02, puff05, puff1, puff2, puff5, puff10, puff20, puff40;

    // ---- Application shell: published to plug-ins ----
    int32_t dump_next_cycle;        // 1: the next flight-model cycle is dumped to the cycle log
    int32_t debug_network;          // 1: network traffic is traced to the log
    int32_t system_window;          // the main window's X11 window id, 0 before it opens
};
