# Tests of orientations, packing state and placement.
