// The picture tests' fixed view: a sun from the south-east with given light levels,
// a 60-degree camera looking north and pitched down, and the window pixel of a
// world point through it.
#pragma once

// light 0 as that sun, ambient and diffuse grey levels, fog far beyond the view
void VIEW_light(float ambient, float diffuse);
// the eye at (x, y, z) looking north, pitched down by pitch degrees, near 1 m and far
// 60 km, over the current viewport; ren's view point and angles set to match
void VIEW_camera(float x, float y, float z, float pitch);
// the window pixel of a world point through the current matrices; false behind the eye
// or within 3 pixels of the window's edge
bool VIEW_project(float x, float y, float z, int* px, int* py);
