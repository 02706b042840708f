// Playback of the replay ring: the last 899.9 s of the user's flight, one snapshot a
// tenth of a second (recorded at the end of the world math), played forward or back
// into the user's aircraft while mnw.replay_mode is not 0.
#pragma once

void update_with_replay();
// one frame of playback: steps the replay clock mnw.inet_time by the mode (1 start, 2-4
// rewind fast, real, slow, 5 stopped, 6-8 forward slow, real, fast, 9 end), applies
// every pair of neighbouring valid slots whose stamps bracket it (the last in index order
// stands) and holds the clock inside the recording; with no pair the mode falls to 5
