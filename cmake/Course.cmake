# Course generation (the application folder, the embedded atlases, the server tree).
# Filled in by the course generator; until then nothing is generated and nothing embedded.
set(QUORVEL_EMBED_SRC "")
