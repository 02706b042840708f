/*
 * Keeps the simulator's weather moving toward the report in a local METAR file, which it can renew
 * over HTTP. Each frame RWX_update decides whether a check is due, by timer or because the
 * aircraft entered another whole-degree cell, then starts a download or asks for the local file to
 * be read. pump_transfer advances a running download, read_report turns the file into targets, and
 * ease moves the live values in atm toward them. The targets, the last cell and the transfer's
 * start time are kept between frames in the file's own variables.
 */
#include "sim/real_weather.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "io/http_client.h"
#include "shell/file_io.h"
#include "shell/shared_records.h"
#include "sim/mag_var.h"
#include "sim/sim_services.h"
#include "world/metar.h"

const char* const RWX_server_path = "/~dovan/WX/METAR.rwx";

namespace {

bool targets_set = false;
// Targets written by read_report and approached by ease; RWX_update fills them once from the
// current weather, before the first report.
float wxr_baseMSL[2], wxr_topsMSL[2], wxr_vis, wxr_rain, wxr_tstm;
// Whole-degree cell of the last check; o_cell_set makes the first frame count as a change even at
// cell 0, 0.
int o_lat = 0, o_lon = 0;
bool o_cell_set = false;
bool net_started = false;
float transfer_start = 0;   // REAL_time the transfer began

std::string app_file(const char* rel)
{
    std::string p = std::string(app_path) + rel;
    set_dir_chars(p);
    return p;
}

// The download goes to a file beside the weather file, moved over it only when whole.
std::string temp_path() { return app_file("METAR.rwx.tmp"); }

void end_transfer(bool keep)
{
    // Ask before the delete below, since the client object holds the answer.
    const bool whole = keep && atm.rwx_download_object->IsComplete();
    delete atm.rwx_download_object;   // closes the file
    atm.rwx_download_object = nullptr;
    const std::string tmp = temp_path();
    if (whole) {
        const std::string dest = FILE_find_path(app_file("METAR.rwx").c_str(), 0);
        if (rename(tmp.c_str(), dest.c_str()) != 0) remove(tmp.c_str());
    } else {
        remove(tmp.c_str());
    }
}

// Without a usable server this returns with no client object, which RWX_update takes as the cue to
// read the local file.
void start_download()
{
    char host[500];
    unsigned short port = 80;
    if (!RWX_read_server(host, sizeof host, &port)) return;
    // Tried again at each download until it reports success.
    if (!net_started) net_started = PCSBSocket::StartupNetworking(true);
    std::map<std::string, std::string> fields;
    fields["Host"] = host;
    atm.rwx_download_object =
        new HTTPClient(host, port, RWX_server_path, false, fields, nullptr, 0, temp_path().c_str());
    transfer_start = mnw.REAL_time;
}

// Returns 1 when the file should be read on this frame.
int pump_transfer()
{
    HTTPClient* c = atm.rwx_download_object;
    if (!c || !mnw.puff20) return 0;
    atm.rwx_percent_downloaded = c->GetPercentDone();
    int scan = 0;
    if (c->IsDone()) {
        // The results are taken now because end_transfer deletes the client that c points to.
        const int num = c->GetResponseNum();
        const bool good = c->GetStatus() != httpstatus_Error && num >= 200 && num <= 299 && c->IsComplete();
        // a failed transfer is dropped, the file as it was read, and the next check
        // tries again
        end_transfer(good);
        scan = 1;
    } else if (mnw.REAL_time - transfer_start > atm.rwx_check_interval) {
        end_transfer(false);   // a server that stalls for a whole interval
        scan = 1;
    } else {
        c->DoProcessing();
    }
    atm.rwx_percent_downloaded = std::clamp(atm.rwx_percent_downloaded, 0.0f, 100.0f);
    return scan;
}

void read_report()
{
    const flt_struct& f = flt[0];
    float wxr_ztime = 0;
    int wxr_obsvis = 0, wxr_obsden = 0;
    // Seeded with the present pressure, so a call that leaves it alone changes nothing when it is
    // converted back below.
    float wxr_baro = con.sl_P_pas * con.pasto_hg;
    const int a = get_METAR((float)f.dob_lat, (float)f.dob_lon, &wxr_ztime, atm.cld_type, wxr_baseMSL,
                            wxr_topsMSL, &wxr_vis, &wxr_obsvis, &wxr_obsden, &con.sl_T_cel, &atm.dewp_sea_C,
                            &atm.set_wind_dir_mag[0], &atm.set_wind_spd_kts[0], &atm.set_shear_spd_kts[0],
                            &wxr_baro);
    // With no report, easing stops and the live weather stays where it had got to.
    atm.has_rwx = a >= 0;
    wxr_vis = std::clamp(wxr_vis, 0.0f, atm.rwx_max_vis_nm * con.nmtomtrs);
    con.sl_P_pas = wxr_baro * con.hg_topas;
    atm.rate_change = 0;
    if (!atm.has_rwx) return;
    atm.rway_fric_code = 0;
    atm.burst_prob = 0;
    // Cleared first because at most one of the two is set below; a dry report thus fades out old
    // rain and storms.
    wxr_tstm = 0;
    wxr_rain = 0;
    if (wxr_obsden >= 1 && wxr_obsden <= 3) {
        // Density 1, 2 or 3 gives 0.25, 0.5 or 0.75, and friction code 0, 1 or 2.
        const float amount = 0.25f * (float)wxr_obsden;
        if (wxr_obsvis == 2) {
            atm.burst_prob = amount;
            wxr_tstm = amount;
            atm.rway_fric_code = wxr_obsden - 1;
        } else if (wxr_obsvis == 1) {
            wxr_rain = amount;
            atm.rway_fric_code = wxr_obsden - 1;
        }
    }
    atm.wind_tbl = 0;
    // the upper layers grow from the surface wind the report gave
    atm.set_shear_dir[0] = atm.set_shear_spd_kts[0];
    atm.set_turb_inc[0] = 0.1f * atm.set_wind_spd_kts[0];
    // Each layer is built from the one below, so the order matters: 10 kt at the surface gives 20,
    // then 40.
    atm.set_wind_dir_mag[1] = atm.set_wind_dir_mag[0];
    atm.set_wind_spd_kts[1] = 2.0f * atm.set_wind_spd_kts[0];
    atm.set_shear_spd_kts[1] = 0.5f * atm.set_shear_spd_kts[0];
    atm.set_shear_dir[1] = atm.set_shear_spd_kts[1];
    atm.set_turb_inc[1] = 0.05f * atm.set_shear_spd_kts[1];
    atm.set_wind_dir_mag[2] = atm.set_wind_dir_mag[1];
    atm.set_wind_spd_kts[2] = 2.0f * atm.set_wind_spd_kts[1];
    atm.set_shear_spd_kts[2] = 0;
    atm.set_shear_dir[2] = 0;
    atm.set_turb_inc[2] = 0;
    for (int l = 0; l < 3; l++) atm.set_wind_alt_mtrs[l] = f.terrain_y_cg + 4000.0f * (float)(l + 1);
}

void ease()
{
    // The share of the gap closed this frame: 0.02 s gives 0.0001, about half a percent a second
    // whatever the frame rate.
    const float k = mnw.prd_FM * 0.005f;
    const auto e = [k](float& v, float target) { v = target * k + v * (1.0f - k); };
    e(atm.vis_rep, wxr_vis);
    for (int l = 0; l < 2; l++) {
        e(atm.base_h_MSL[l], wxr_baseMSL[l]);
        e(atm.tops_h_MSL[l], wxr_topsMSL[l]);
    }
    e(atm.rain_set, wxr_rain);
    e(atm.tstm_set, wxr_tstm);
    // Easing only approaches zero, so small remainders are cut off once the target is small too.
    if (atm.rain_set < 0.1f && wxr_rain < 0.1f) atm.rain_set = 0;
    if (atm.tstm_set < 0.1f && wxr_tstm < 0.1f) atm.tstm_set = 0;
}

}  // namespace

int RWX_read_server(char* host, int host_cap, unsigned short* port)
{
    FILE* f = fopen(FILE_find_path(app_file("Resources:Preferences:weather server.txt").c_str(), 0).c_str(), "rb");
    if (!f) return 0;
    char line[500] = {0};
    // One byte is held back for the terminator; only the first line counts.
    const size_t n = fread(line, 1, sizeof line - 1, f);
    fclose(f);
    line[n] = 0;
    line[strcspn(line, "\r\n")] = 0;
    // blanks around the name are no part of it
    char* s = line;
    while (*s == ' ' || *s == '\t') s++;
    size_t len = strlen(s);
    while (len > 0 && (s[len - 1] == ' ' || s[len - 1] == '\t')) s[--len] = 0;
    *port = 80;
    if (char* colon = strchr(s, ':')) {
        *colon = 0;
        char* end = nullptr;
        const long p = strtol(colon + 1, &end, 10);
        // "host:8080" passes; "host:", "host:80x" and "host:70000" are refused.
        if (end == colon + 1 || *end || p < 1 || p > 65535) return 0;
        *port = (unsigned short)p;
    }
    // An empty or too long name is refused, not shortened; host is written only on success.
    if (!*s || (int)strlen(s) >= host_cap) return 0;
    snprintf(host, (size_t)host_cap, "%s", s);
    return 1;
}

void RWX_update()
{
    if (!atm.use_rwx) return;
    if (!targets_set) {
        targets_set = true;
        for (int l = 0; l < 2; l++) {
            wxr_baseMSL[l] = atm.base_h_MSL[l];
            wxr_topsMSL[l] = atm.tops_h_MSL[l];
        }
        wxr_vis = atm.vis_rep;
        wxr_rain = atm.rain_set;
        wxr_tstm = atm.tstm_set;
    }
    // Truncates toward zero, so 47.6 becomes 47; the clamp keeps the conversion to int in range.
    const auto cell = [](double d) { return std::isfinite(d) ? (int)std::clamp(d, -1000.0, 1000.0) : 0; };
    const int c_lat = cell(flt[0].dob_lat), c_lon = cell(flt[0].dob_lon);
    if (!o_cell_set || c_lat != o_lat || c_lon != o_lon) {
        o_cell_set = true;
        o_lat = c_lat;
        o_lon = c_lon;
        // Makes the check due at once, or as soon as a running transfer ends.
        atm.rwx_next_check_time = 0;
    }
    int scan = 0;
    if (mnw.REAL_time >= atm.rwx_next_check_time && !atm.rwx_download_object) {
        atm.rwx_next_check_time = mnw.REAL_time + atm.rwx_check_interval;
        if (atm.download_rwx) start_download();
        // without a server, or while the first transfer runs, the local file serves
        if (!atm.rwx_download_object) scan = 1;
    }
    // Called on every frame, so a transfer started above gets its first turn right away.
    scan |= pump_transfer();
    if (scan) read_report();
    if (atm.has_rwx) ease();
}

void update_world_all_cases()
{
    RWX_update();
    env.mag_var = env.planet == 1 ? 0.0f : MAG_variation((float)flt[0].dob_lat, (float)flt[0].dob_lon);
}
