# SPDX-License-Identifier: GPL-3.0-or-later
# Real MP3 files for the playback tests, made at build time: sox synthesises
# the sound, the lame encoder writes the MP3 with its gapless (LAME) tag.
# hv_mp3_fixture(<output> <seconds> <rate> <channels> <sox synth arguments...>)
find_program(HV_SOX sox REQUIRED)
find_program(HV_LAME lame REQUIRED)

function(hv_mp3_fixture output seconds rate channels)
  set(wav ${output}.wav)
  add_custom_command(OUTPUT ${output}
    COMMAND ${HV_SOX} -R -n -r ${rate} -c ${channels} -b 16 ${wav} synth ${seconds} ${ARGN}
    COMMAND ${HV_LAME} --quiet -b 128 ${wav} ${output}
    VERBATIM)
endfunction()
