// The contact sheet: every animation of a data folder, frame by frame and labelled, on PNG pages.
#pragma once

#include <string>

// Writes contact-01.png, contact-02.png, ... into outDir; answers the number of pages.
int WriteContactSheet(const std::string& dataDir, const std::string& outDir);
