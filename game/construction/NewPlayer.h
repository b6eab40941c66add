#pragma once
// Whether the player is new: one who has not yet bought a site of the first area (what the save
// holds; nothing more is stored). Once one is bought the answer stays no. Asked by the idle hand
// hint each frame it might come up.
#include <string>
#include <vector>

struct ConstructionData;

class NewPlayer {
public:
    explicit NewPlayer(const ConstructionData& construction);
    bool operator()();

private:
    std::vector<std::string> keys_;
    bool isNew_ = true;
};
