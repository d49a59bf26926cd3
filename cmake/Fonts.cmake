# The six font files compiled into the program, taken from Debian's font packages
# (tools/deps.sh installs them). Entries "font/<file>=<absolute path>" for quorvel_embed.
set(QUORVEL_FONT_SOURCES
  /usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf           # fonts-comic-neue, OFL 1.1
  /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf            # fonts-noto-core, OFL 1.1
  /usr/share/fonts/truetype/noto/NotoKufiArabic-Regular.ttf            # fonts-noto-core, OFL 1.1
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf               # fonts-comfortaa, OFL 1.1
  /usr/share/fonts/opentype/lobster/lobster.otf                        # fonts-lobster, OFL 1.1
  /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf     # fonts-liberation2, OFL 1.1
)
set(QUORVEL_EMBED_FONTS "")
foreach(path ${QUORVEL_FONT_SOURCES})
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "Font file ${path} is missing: run tools/deps.sh")
  endif()
  get_filename_component(file "${path}" NAME)
  list(APPEND QUORVEL_EMBED_FONTS "font/${file}=${path}")
endforeach()
