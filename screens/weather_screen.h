// The weather screen (4): the shared weather group beside the wind layers, thermals,
// runway surface, real-weather switches and radar preview, with the waves and the sky
// on their own tabs. manage_wxr (screens/screens.h) draws it once a frame.
#pragma once

void WXR_forget();
// the module's memory as at program load (tests): the runway rule's next run is its
// first, which only notes the rain level
