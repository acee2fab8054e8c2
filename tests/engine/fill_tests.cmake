# Tests of the block builder, fill run and search.
