#pragma once
// When the moments that pace a session happened, in scaled game seconds since the process
// started: each site bought, each sale area opened, each hole run begun and how much it swallowed,
// each upgrade bought, each level begun and finished, and the longest stretch without money coming in, a pickup, a delivery or
// a purchase. The state summary prints it; bench/pacing.sh reads it.
//
// It is fed once a frame with what the game's state holds (Observe); the first call only takes
// the starting point, so what an old save already had is not counted as happening now. It lives
// in this process only and is never stored.
#include <cstdint>
#include <vector>

struct PacingFacts {
    double time = 0.0;          // scaled game seconds
    int64_t moneyEarned = 0;    // every money gain so far
    int sitesBought = 0;
    int areasOpen = 0;
    int holeRuns = 0;           // runs started
    int objectsSwallowed = 0;
    int64_t itemsDelivered = 0;
    int upgradesBought = 0;     // levels of the six upgrades together
    int carried = 0;            // items on the character's stack now
    int level = 1;              // the level number shown
    int levelsCompleted = 0;    // cities finished (as the save counts them)
};

class PacingLog {
public:
    struct Run {
        double start = 0.0;
        int swallowed = 0;  // so far for the run still going
    };
    struct AreaOpened {
        int area = 0;  // index of the sale area, from 0
        double time = 0.0;
    };
    struct Level {
        int level = 1;         // the number shown
        double start = 0.0;    // when it began (0 for the one in play at the start)
        double finish = -1.0;  // when its city was built; -1 while it is not
    };
    struct Purchase {
        double time = 0.0;
        int runsStarted = 0;  // hole runs begun before it
    };

    static void Observe(const PacingFacts& facts);
    static void Reset();

    static const std::vector<double>& sitesBought() { return sitesBought_; }
    static const std::vector<AreaOpened>& areasOpened() { return areasOpened_; }
    static const std::vector<Run>& runs() { return runs_; }
    static const std::vector<Purchase>& purchases() { return purchases_; }
    // The levels played in this process, in order, the one in play last.
    static const std::vector<Level>& levels() { return levels_; }
    // The longest stretch without money, a pickup, a delivery or a purchase (the one still
    // running included), and when it began.
    static double longestQuiet();
    static double longestQuietFrom();
    static double lastTime() { return last_.time; }

private:
    static inline bool started_ = false;
    static inline PacingFacts last_{};
    static inline double lastActivity_ = 0.0;
    static inline double longestQuiet_ = 0.0;
    static inline double longestQuietFrom_ = 0.0;
    static inline int swallowedAtRunStart_ = 0;
    static inline std::vector<double> sitesBought_;
    static inline std::vector<AreaOpened> areasOpened_;
    static inline std::vector<Run> runs_;
    static inline std::vector<Purchase> purchases_;
    static inline std::vector<Level> levels_;
};
