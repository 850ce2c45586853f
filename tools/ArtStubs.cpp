// Temporary.
#include "tools/ArtScenery.h"
#include "tools/ArtSprites.h"
// Answers false for every request and leaves the canvas untouched.
bool PaintMenu(const std::string&, const std::string&, CCanvas&, int, int, const SArtContext&) {
    return false;
}
