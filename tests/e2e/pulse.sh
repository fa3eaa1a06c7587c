# SPDX-License-Identifier: GPL-3.0-or-later
# Shell functions for a private, headless PulseAudio whose default output is
# a null sink. Source this file; XDG_RUNTIME_DIR must be a private (0700)
# folder, which the server and its clients share.
#   hv_pulse_start   starts a server (PID in HV_PULSE_PID) and waits until it answers
#   hv_pulse_stop    stops the server this shell started, by its PID
#   hv_record_start PROBE FOLDER [LATENCY]  records what reaches the sink (from
#                    "$HV_NULL_SINK.monitor") into PROBE, whose summary goes to
#                    FOLDER/probe.txt; sets parec_pid and probe_pid. An idle null
#                    sink renders in blocks of up to two seconds, so start it two
#                    seconds before anything plays. LATENCY (ms, default 20) is
#                    what the recording asks for: the sink renders no further
#                    ahead than the lowest a stream or recording asks.
#   hv_record_stop   stops the recording and waits for the probe's summary

HV_NULL_SINK=${HV_NULL_SINK:-hv_null}
export HV_NULL_SINK

hv_pulse_start() {
  pulseaudio --daemonize=no -n --exit-idle-time=-1 --disallow-exit --log-target=stderr --log-level=error \
    --load="module-native-protocol-unix auth-anonymous=1" \
    --load="module-null-sink sink_name=$HV_NULL_SINK rate=44100 channels=2" \
    2>>"$XDG_RUNTIME_DIR/pulseaudio.log" &
  HV_PULSE_PID=$!
  export HV_PULSE_PID
  local tries=0
  until pactl info >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$HV_PULSE_PID" 2>/dev/null; then
      echo "pulse.sh: the sound server did not start" >&2
      cat "$XDG_RUNTIME_DIR/pulseaudio.log" >&2 || true
      return 1
    fi
    sleep 0.1
  done
  pactl set-default-sink "$HV_NULL_SINK"
}

hv_pulse_stop() {
  if [ -n "${HV_PULSE_PID:-}" ] && kill -0 "$HV_PULSE_PID" 2>/dev/null; then
    kill "$HV_PULSE_PID"
    wait "$HV_PULSE_PID" 2>/dev/null || true
  fi
  HV_PULSE_PID=
}

hv_record_start() {
  local probe=$1 folder=$2 latency=${3:-20}
  rm -f "$folder/pcm"
  mkfifo "$folder/pcm"
  "$probe" <"$folder/pcm" >"$folder/probe.txt" &
  probe_pid=$!
  parec -d "$HV_NULL_SINK.monitor" --latency-msec="$latency" --raw --format=s16le --rate=44100 --channels=2 >"$folder/pcm" &
  parec_pid=$!
}

hv_record_stop() {
  # parec may have ended already (its server gone): the probe still sums up
  # what it got, and the caller judges that.
  kill "$parec_pid" 2>/dev/null || true; wait "$parec_pid" 2>/dev/null || true; parec_pid=
  wait "$probe_pid" || true; probe_pid=
}
