// The movie recorder: screen movies as QuickTime files with one JPEG video track
// (time scale 600), written through FFmpeg. Only the simulator starts recordings;
// every program starts and ends the service.
#pragma once

void MOV_init();
// starts the movie service (has_QT_movie of mnw) and prepares texture 420

void MOV_toggle();
// starts recording, or stops the recording in progress; nothing without the service

void MOV_startrecord();
// opens "<entered path less .smo> take-N.smo" (N the next take whose file does not
// exist yet) and begins recording; a movie already open is a plain message

void MOV_addframe();
// captures the frame just drawn (call it before the buffer swap) and adds it once
// 1/movie_framerate s of REAL_time have passed since the last added frame

void MOV_stoprecord();
// finishes and writes the movie; none open is a plain message

void MOV_close();
// stops a running recording and ends the service

void manage_mov();
// the movie screen (screen 12), drawn every frame while it is open: frame rate, movie
// size and the movie file (the save dialog); choosing another file restarts the takes
