#!/bin/sh
# accoda-carico.sh STRIP PROGRAM ARCHIVE OUTPUT
# Writes OUTPUT as the stripped PROGRAM followed by the resource ARCHIVE and a
# trailer of 24 bytes: the archive's offset in 16 hexadecimal digits and "ORVCARIC"
# (read back by RegistraCarico).
set -eu
strip="$1"; programma="$2"; archivio="$3"; uscita="$4"
tmp="$uscita.tmp"
"$strip" --strip-all -o "$tmp" "$programma"
inizio=$(stat -c %s "$tmp")
cat "$archivio" >> "$tmp"
printf '%016xORVCARIC' "$inizio" >> "$tmp"
chmod 755 "$tmp"
mv -f "$tmp" "$uscita"
