// Data references and shared variables.
#pragma once

void HKD_purge_plugins();        // reload: every reference not owned by plug-in 0, all shared data
void HKD_forget_owner(int plugin);
