# Sourced: starts and stops a PulseAudio daemon of our own whose default sink
# is a null sink at 32000 Hz mono s16le, so what plays can be recorded from
# its monitor sample for sample. The sink never rewinds: a sink that does
# mixes the start of a new sound into what it already rendered, which its
# monitor has handed out as silence by then.
# start_private_pulseaudio [FOLDER]: the daemon's socket goes into FOLDER
# (a new temporary folder without it).
start_private_pulseaudio() {
  PULSE_RUNTIME_PATH=${1:-$(mktemp -d /tmp/vortsg-pulse.XXXXXX)}
  export PULSE_RUNTIME_PATH
  export PULSE_SERVER="unix:$PULSE_RUNTIME_PATH/native"
  export VORTSG_TEST_SINK=vortsg_null
  pulseaudio -n --daemonize=no --system=false --exit-idle-time=-1 --use-pid-file=no \
    --log-target=file:"$PULSE_RUNTIME_PATH/log" \
    --load="module-null-sink sink_name=$VORTSG_TEST_SINK rate=32000 channels=1 format=s16le norewinds=1" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$PULSE_RUNTIME_PATH/native" &
  PULSE_PID=$!
  for _ in $(seq 50); do
    pactl info > /dev/null 2>&1 && break
    sleep 0.1
  done
  pactl set-default-sink "$VORTSG_TEST_SINK"
}

stop_private_pulseaudio() {
  if [ -n "${PULSE_PID:-}" ]; then
    kill "$PULSE_PID" 2> /dev/null || true
    wait "$PULSE_PID" 2> /dev/null || true
  fi
  rm -rf "${PULSE_RUNTIME_PATH:-/nonexistent}"
}
