// Key messages as the plug-ins see them, hot keys and key names.
#pragma once

struct HKK_key {
    char character;        // what the key types on a US layout, or a stand-in (see the .cpp)
    int flags;             // 1 Shift, 2 Alt, 4 Control, 8 first press, 16 release
    unsigned char code;    // the API key code
};

// Turns a key-down (256) or key-up (257) message into what plug-ins receive. false for
// keys that are never dispatched: the lock keys, lone modifiers and keys with nothing.
bool HKK_translate(int message, int vk, int key_data, HKK_key* out);

int  HKK_dispatch_hot_keys(unsigned char code, int flags);   // 1: one fired, the key is taken
void HKK_reset_hot_keys();
void HKK_forget_owner(int plugin);
void HKK_sweep();
