// The star catalogue "astro.dat": stars brightest first, read into six lists by
// magnitude band (below 1.5, 1.5-3, 3-4.5, 4.5-6, 6-7.5, fainter).
#pragma once

struct star_sink_struct {
    void (*open)(int band, void* user);     // starts band 0..5's list
    void (*close)(void* user);              // ends the open list
    void (*star)(float x, float y, float z, void* user);  // one star on the open list
    void* user;
};

int STAR_read_catalogue(const unsigned char* MAP_add, int c, int c_max, const star_sink_struct& sink);
// reads the star lines from byte c (the first after the header) to "99" or the end:
// right ascension (hours), declination (degrees), magnitude, a name to the line's end.
// A record with a right ascension above 24 h closes the open list; a list still open at
// the end is closed; a band is opened at most once, and a star only lands on an open
// list. Stars lie at radius 1759.4 m, the pole of declination +90 on -z.
// Returns the number of stars placed.
