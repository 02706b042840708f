// The serial cockpit console: owns the port, sends the displays and lights as four-byte
// groups (code byte, three data bytes, 0xFF an empty slot never sent) and hands every
// byte read to the console decoders.
#pragma once

void init_hardware_out();
// opens the console's port when a console type is set and the port is closed. A failure
// leaves the console idle with one alert naming the device and the reason; further
// failed tries stay silent until one succeeds
void close_hardware_out(int unused);
// closes the port when a console type is set and it is open
void update_hardware_out();
// one pass, from every joystick pass: the output at most 20 times a second (puff20),
// the input on every pass; a device that went away is retried every 5 s

#define HW_PORTS_FILE "Aerodeck 7 Ports.txt"
// in the preferences folder: lines "COM1 /dev/ttyS0" and "COM2 /dev/ttyS1" name the
// devices behind the two ports; read before the first open, the defaults when absent
void HW_read_ports(const char* path);
// reads a ports file (a ':' path below the application folder, or absolute); lines that
// are not "COM1 <absolute path>" or "COM2 <absolute path>" are left out with a line in
// "Error.out"
const char* HW_port_path(int com);
// the device behind "COM1" (com 0) or "COM2" (1)

void UTIL_cirrus_build(int b0, int b1, int b2, int b3);
// appends one group at the current output position
void UTIL_cirrus_send(int count);
// sends the groups among the first count built bytes that differ from the last sent
void UTIL_cirrus_read();
// reads up to 4 KiB waiting and decodes each byte, alone and paired with the next

void PFC_1_channel(int b);
// the console's one-byte messages: flight controls and switches
void PFC_2_channel(int b1, int b2);
// its two-byte messages: controls and switches (not for the radio-stack console, type
// 12), then the radio stack, autopilot and knobs (PFC_radio_channel) for every type
void PFC_pass_start();
// before a pass's bytes: the trim switch steps at most 199 times a pass
void PFC_radio_channel(int b1, int b2);
// the radio stack, autopilot panel and knobs

// ---- test seams ----
void HW_set_port(int com, const char* path);
// the device behind "COM1" (com 0, /dev/ttyS0 by default) or "COM2" (1, /dev/ttyS1)
int HW_port_open();
// 1 while the port is open
void HW_restart();
// closes the port whatever the console type and forgets the output sent and the ports
// file read, as at start-up
