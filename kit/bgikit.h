// The kit: the drawing, key and sound operations the two demonstration
// programs use, after the classic BGI graphics interface and the multimedia
// call PlaySoundA, on a canvas of our own.
//
// WHAT IT IS
//   One canvas of 1900 x 1000 pixels, each one of the sixteen colours below;
//   origin at the top left, x to the right, y downward. Lines, rectangle
//   outlines, flood fill and text are drawn into it; whatever falls off the
//   canvas is clipped (kit::kCanvasWidth x kit::kCanvasHeight below). Link
//   the target `kit`, which brings the variant the executable's KIT_VARIANT
//   property names ("headless", or the window variant by default), or one
//   variant directly; both offer exactly this header:
//   - kit_window: a real window (SDL2 on X11 or Wayland, one window thread
//     of the kit's own), keys from that window, sound through SDL audio.
//   - kit_headless: no window and no sound, for tests and the renderer:
//     delay advances a virtual clock, getch reads a key script, the calls
//     are recorded and the canvas can be read or saved (kit/headless.h).
//
// THREADS
//   Every call comes from one thread, the program's own (the one that calls
//   initwindow); the kit takes no care of two callers at once. In the window
//   variant initwindow starts the kit's window thread, which takes the typed
//   keys into a queue, watches the close box and repaints the window when it
//   was covered; it never calls back into the program. Changes reach the
//   window when the program's thread next sleeps in delay, waits in getch or
//   starts a sound: on an X server that shares memory with its clients the
//   program's thread puts them itself (one request, no wait for a reply),
//   elsewhere the window thread does, within about 10 ms. Should the program
//   compute for a while after drawing, the window thread puts what is
//   pending after a few milliseconds of computing, and at least once a
//   second while the program is blocked outside the kit. The kit's thread
//   timer uses the signal SIGRTMIN + 4, blocked on the window thread and
//   sent to it alone. The audio callback runs on SDL's audio thread.
//
// WHAT BLOCKS (window variant; headless, nothing blocks)
//   - delay(ms) sleeps the calling thread while the window goes on
//     repainting and collecting keys. Delays keep a running deadline: each
//     ends ms after the previous one ended (not after it was called), so the
//     drawing done between delays and the oversleep of each wait do not add
//     up; a program more than 50 ms behind (a suspended machine, a stopped
//     process) starts a new deadline from now instead of catching up. The
//     first delay counts from the start of the process, so that start-up
//     (libraries, window, fonts) passes inside it. Headless: delay adds ms to
//     the virtual clock and returns.
//   - getch() waits until a key is in the queue. Keys typed at any time since
//     initwindow are kept, in order, and served first. Headless: the next
//     scripted key, or Escape when the script is used up.
//   - PlaySoundA without SND_ASYNC returns once the sound has been played.
//     With SND_ASYNC it returns at once.
//   Everything else returns at once; a flood fill of the whole canvas takes
//   a few milliseconds.
//
// THE CLOSE BOX
//   Ends the process at once with exit code 0, whatever the program is doing
//   (drawing, in delay, in getch, playing a sound): the sound stops, standard
//   output and error are flushed, and no atexit handler or static destructor
//   runs. Returning from main also ends the program (with main's exit code);
//   the window thread is stopped first and the sound is stopped at once,
//   without waiting for the audio device's buffer.
//
// NOT SUPPORTED
//   - One window per process; a second initwindow clears the canvas and the
//     drawing state but keeps the window. Without a display the window
//     variant says so on stderr and exits with code 1; so it does, in one
//     line naming the display's colour depth, on a display whose pixels it
//     cannot write (8 bits, say). It draws on displays of 15, 16 and 24
//     bits (30 bits where the server shares memory with it), each colour
//     as the nearest value the display's pixels hold (BLACK 0, WHITE all
//     ones). The window shows width x height of the canvas (at most
//     1900 x 1000); on a smaller screen the picture is scaled down so that
//     lines keep their exact colours. dbflag (a back buffer) and closeflag
//     are ignored: there is one buffer and the close box always ends the
//     process.
//   - Only solid lines (the style and pattern of setlinestyle are kept but
//     not used) of 1 to 15 pixels, only solid fills, only horizontal text.
//   - No circles, arcs, bars, polygons, pixel reads or writes, viewports,
//     images, palettes of one's own, mouse, resizing, or the original's
//     system menu (saving and printing the picture).
//   - Text is Latin-1; control characters draw nothing. Fonts 0 and 8 are
//     Liberation Mono, every other font number Liberation Serif, at the cell
//     sizes the original gives (font 8 size 3: cells 24 pixels high and on
//     average 14 wide; font 6 size 5: 42 and 25).
//   - Sound: one WAV at a time, played once (no looping, no resources, the
//     module argument is ignored). Plain PCM (8, 16, 32 bit) and 32-bit float
//     files are streamed from the file, so their length does not matter;
//     IMA ADPCM (4 bit) files up to 32 MB are streamed too, decoded a block
//     at a time; other encodings (MS ADPCM, A-law, 24-bit, ...) are decoded
//     whole, off the program's thread when asynchronous, up to 4 MB. A
//     larger file gives one line on stderr and the default tone (none with
//     SND_NODEFAULT). Without a sound device: one line on stderr, silence.
//   - Out-of-range arguments are corrected, never fatal: a colour outside
//     0..15 keeps its low four bits and a thickness outside 1..15 becomes 1,
//     each with one line on stderr.
#pragma once

// The sixteen colours, with the red, green and blue they are shown in.
enum BgiColor {
    BLACK = 0,          // 0, 0, 0
    BLUE = 1,           // 0, 0, 128
    GREEN = 2,          // 0, 128, 0
    CYAN = 3,           // 0, 128, 128
    RED = 4,            // 128, 0, 0
    MAGENTA = 5,        // 128, 0, 128
    BROWN = 6,          // 128, 128, 0
    LIGHTGRAY = 7,      // 192, 192, 192
    DARKGRAY = 8,       // 128, 128, 128
    LIGHTBLUE = 9,      // 128, 128, 255
    LIGHTGREEN = 10,    // 128, 255, 128
    LIGHTCYAN = 11,     // 128, 255, 255
    LIGHTRED = 12,      // 255, 128, 128
    LIGHTMAGENTA = 13,  // 255, 128, 255
    YELLOW = 14,        // 255, 255, 0
    WHITE = 15          // 255, 255, 255
};

namespace kit {
// The canvas every variant draws into, in pixels; the window shows it whole.
constexpr int kCanvasWidth = 1900;
constexpr int kCanvasHeight = 1000;
}  // namespace kit

constexpr int SOLID_LINE = 0;
constexpr int SOLID_FILL = 1;
constexpr int NORM_WIDTH = 1;
constexpr int THICK_WIDTH = 3;
constexpr int HORIZ_DIR = 0;

// Opens the window and starts the window thread (headless: resets the
// canvas) and sets the initial state: canvas BLACK, colour WHITE, solid
// 1-pixel lines, fill WHITE, current position (0, 0), font 0 size 1. The
// window is placed with its top-left corner at (left, top) and captioned
// `title`. Returns 0.
int initwindow(int width, int height, const char* title = "Windows BGI", int left = 0, int top = 0, bool dbflag = false,
               bool closeflag = true);

// Colour of later lines, rectangle outlines and text.
void setcolor(int color);
int getcolor();
// Pen width in pixels for later lines and outlines (a square pen; a width
// of 2 covers the line and the pixels right of and below it).
void setlinestyle(int linestyle, unsigned upattern, int thickness);
// Colour of later flood fills (every pattern fills solid).
void setfillstyle(int pattern, int color);
// Fills the 4-connected region around (x, y) of pixels not of colour
// `border`, whatever colour they have; nothing when (x, y) has the border
// colour or lies off the canvas.
void floodfill(int x, int y, int border);
// Outline of the rectangle between the two corners (inclusive) in the
// current colour and width; the current position does not move.
void rectangle(int left, int top, int right, int bottom);
// Sets the current position.
void moveto(int x, int y);
// Line from the current position to (x, y), both end points included,
// which becomes the current position. A line covers the same pixels drawn
// in either direction, so drawing it again in BLACK erases it.
void lineto(int x, int y);
int getx();
int gety();
// Font and size of later text (the direction is kept but text is always
// horizontal).
void settextstyle(int font, int direction, int charsize);
// Text with its top-left corner at (x, y) in the current colour on an opaque
// BLACK box one cell high, so the same text drawn in BLACK erases it; the
// current position does not move.
void outtextxy(int x, int y, const char* text);
// Blocks for ms milliseconds on the running deadline (see WHAT BLOCKS);
// ms of 0 or less does not wait.
void delay(int ms);
// The next key typed in the window, waiting while none is queued. Letters
// and other characters as their Latin-1 code, Enter 13, Escape 27,
// Backspace 8, Tab 9, Ctrl+letter 1..26; an extended key (arrows, Insert,
// Delete, Home, End, Page Up/Down, F1..F12) as two values, 0 and then its
// console code (Up 72, Down 80, Left 75, Right 77, F1 59, ...). With no
// window open, 27 at once.
int getch();

// Sound, after the multimedia call of the same name: plays the WAV file
// `name` once (a Windows-style name such as ".\Tune.wav" is read from the
// working directory, its backslashes taken as slashes), stopping any sound
// before. A null name stops the sound. A file that does not exist plays a
// short default tone unless SND_NODEFAULT is given; a file that cannot be
// played gives one line on stderr. Returns 1.
constexpr unsigned long SND_SYNC = 0x0000;
constexpr unsigned long SND_ASYNC = 0x0001;
constexpr unsigned long SND_NODEFAULT = 0x0002;
constexpr unsigned long SND_FILENAME = 0x00020000;
int PlaySoundA(const char* name, void* module, unsigned long flags);
