#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The picture as a whole, for the programs around the runtime. Whatever draws needs a current GL context, and there
// is only ever one at a time.
namespace holdover::frame {

// Rows of RGBA from the top, not premultiplied.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    // As JPEG if the name ends in .jpg, otherwise as PNG. Failing to write is a fault.
    void save(const std::string& path) const;
};

// Smooths the edges in the frames that the runtime draws. Off at first: it is dear without a GPU.
void set_multisampling(bool on);
// Of the current context; false without one.
bool is_software_rasteriser();

// Draws the world as it stands, at the screen's size and always multisampled, without touching the window.
// `transparent` leaves out the sky and the cameras' backgrounds.
Picture capture(bool transparent = false);

// The least a frame can cost: a clear and one full-screen quad.
void draw_floor();
// Waits until everything asked for has been drawn.
void finish();
// What `draw` costs in real time, up to the moment its picture is complete.
float milliseconds_to_draw(void (*draw)());

}  // namespace holdover::frame
