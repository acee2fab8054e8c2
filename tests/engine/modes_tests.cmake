# Tests of the packing modes and the worker hand-off.
