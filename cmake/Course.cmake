# Course generation (the application folder, the embedded atlases, the server tree).
# Filled in by the course generator; until then only the fonts are embedded.
quorvel_embed(QUORVEL_EMBED_SRC FILES ${QUORVEL_EMBED_FONTS})
