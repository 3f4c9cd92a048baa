// Far twins built by the models' own code: while a CoarseShapes lives on a thread, the shapes
// built there come out coarse — round things with a quarter of their sides, boxes without their
// bevels, and parts smaller than a hand left out — so a model seen from afar keeps its outline
// and its colours at a fraction of its triangles (see RegisterModelWithFarTwin).
#pragma once

namespace engine {

class CoarseShapes {
public:
    CoarseShapes();
    ~CoarseShapes();
    CoarseShapes(const CoarseShapes&) = delete;
    CoarseShapes& operator=(const CoarseShapes&) = delete;

    static bool active();
    // The sides a round shape asked for `segments` gets now.
    static int Segments(int segments);
    // The bevel a box asked for `bevel` gets now.
    static float Bevel(float bevel);
    // Parts whose longest side is below this (metres) are left out of a coarse model.
    static constexpr float kSmallestPart = 0.15f;
};

}  // namespace engine
