# The Debian package, made by CPack from the install rules above: `make deb`.
# Library dependencies come from dpkg-shlibdeps over every installed program and library, so
# they name the exact packages of the machine that builds; the data Tinko needs at run time
# (a General MIDI SoundFont, the MS Sans Serif of fonts-wine) are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tinko)
set(CPACK_PACKAGE_VERSION ${TINKO_VERSION})
set(CPACK_PACKAGE_CONTACT "Tinko maintainers <maintainers@users.noreply.c-seed-0d1b208e.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "play a sound when something happens on the desktop")
set(CPACK_PACKAGE_DESCRIPTION
  "Tinko plays a sound when an application window opens, closes, is
maximized, minimized, restored, moved or sized, when a message box comes
up, when a program crashes, and on every mouse click and key press.
Sounds are wave files, MIDI files or video clips, assigned per event and
per program in a small configuration window in the look of Windows 3.1.
.
Tinko is a Windows 3.1 program running on a small Windows 3.1 runtime of
its own, with SDL2 windows and sound, FluidSynth for MIDI and FFmpeg for
video; it hears every program of an X11 desktop.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont | sf2-soundfont-gm, fonts-wine")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fluid-soundfont-gm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
