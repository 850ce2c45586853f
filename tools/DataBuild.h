// Builds the game's whole data folder from the readable sources in content/.
#pragma once

#include <string>

// Writes every data file under dataDir; answers a line of timings. Throws CDataError.
std::string BuildData(const std::string& contentDir, const std::string& dataDir);
