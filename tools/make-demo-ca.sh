#!/usr/bin/env bash
# Makes the demo CA and the certificate the demo's HTTPS origins serve. The client trusts this CA
# only because the demo settings name its file; verification itself stays on.
set -euo pipefail
dir=${1:?usage: make-demo-ca.sh DIR}
[ -f "$dir/server.pem" ] && [ -f "$dir/ca.pem" ] && exit 0
mkdir -p "$dir"
cd "$dir"
sans="DNS:localhost"
for i in $(seq 1 32); do sans="$sans,IP:127.0.0.$i"; done
openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=Kib Demo CA" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
    -keyout ca.key -out ca.pem 2>/dev/null
openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" -keyout server.key -out server.csr 2>/dev/null
printf 'subjectAltName=%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' "$sans" > ext.cnf
openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 3650 \
    -extfile ext.cnf -out server.pem 2>/dev/null
rm -f server.csr ext.cnf ca.srl
chmod 600 ca.key server.key
