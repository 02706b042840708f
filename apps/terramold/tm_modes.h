// The screens of the object, linear-feature, airport and navaid modes (1 to 4), each
// drawn every frame beside the map while its mode is on. Main thread only.
#pragma once

void handle_obs();
void handle_vec();
void handle_apt();
void handle_nav();
