// A name server that does not answer, for one name: the test binary's own getaddrinfo
// holds a look-up of "slow.test" until the case lets it go (10 s at most), then answers
// 127.0.0.1 for it. Every other name goes to the system's resolver.
#pragma once

void SLOW_hold();
// look-ups of the name wait from now on
void SLOW_let_go();
// the waiting look-ups answer
bool SLOW_waiting();
// a look-up of the name has begun and not yet answered
