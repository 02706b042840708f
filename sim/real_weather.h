// Real weather: the weather file "METAR.rwx" of the application folder, fetched at an
// interval from the weather server of "Resources:Preferences:weather server.txt"
// ("host" or "host:port", port 80 by default; without the file nothing is fetched and
// the local file is only read), and the weather eased toward the nearest report.
// update_world_all_cases (sim_services.h) runs it every frame with the magnetic
// variation at the user's aircraft.
#pragma once

extern const char* const RWX_server_path;
// the path asked of the weather server

int RWX_read_server(char* host, int host_cap, unsigned short* port);
// the setting file's host and port: 1 when it names a host, else 0

void RWX_update();
// one frame of the real-weather part (nothing while atm.use_rwx is 0)
