# A hostile HTTP server on 127.0.0.1 for the remote template tests under
# Wine, one thread per connection. Arguments: a folder. It writes its port to
# <folder>/port.txt and its process id to <folder>/pid.txt. Requests of any
# verb (a body is read by its Content-Length first) are answered by their
# path, the query left out:
#   /silent...      reads the request and never answers
#   /drip.kvx       a reply of status 200, one byte every 2 seconds
#   /loop.kvx       302 to itself, counting the requests
#   /huge.kvx       status 200 without a length, then 80 MiB
#   /chunked...     status 200 and a chunked body sent as fast as it goes
#   /long...        status 200 declaring 1,200,000,000 bytes, sent as fast as
#                   they go
#   /trickle...     status 200 and a chunked body of 1 KiB every 100 ms
#   /headers...     a status line, then a header line of 1 KiB every 10 ms
#   /count          the number of /loop.kvx requests so far
#   /quit           ends the server (and every connection it holds)
# A reply without end stops after 15 seconds (or as many as a second
# argument gives), so that a client that waits for its end fails a test
# instead of holding it; each such reply adds a line "<path> <bytes sent>
# <seconds>" to <folder>/sent.log when it ends. The server ends by itself
# after five minutes (or twice the second argument, when that is longer), or
# after as many seconds as a third argument gives.
import os
import socket
import sys
import threading
import time

sys.dont_write_bytecode = True   # nothing written beside the sources
from template_server_common import listen, read_request, request_line

folder = sys.argv[1]
server = listen(folder, 16, 1)

quit_event = threading.Event()
loops = 0
lock = threading.Lock()
ENDLESS_SECONDS = int(sys.argv[2]) if len(sys.argv) > 2 else 15
LIFETIME = int(sys.argv[3]) if len(sys.argv) > 3 else max(300, 2 * ENDLESS_SECONDS)


def send_for_a_while(conn, path, head, block, pause=0.0):
    started = time.time()
    sent = 0
    try:
        conn.sendall(head)
        while not quit_event.is_set() and time.time() < started + ENDLESS_SECONDS:
            conn.sendall(block)
            sent += len(block)
            if pause:
                quit_event.wait(pause)
    finally:
        with lock, open(os.path.join(folder, 'sent.log'), 'a') as log:
            log.write('%s %d %.1f\n' % (path, sent, time.time() - started))


def serve(conn):
    global loops
    try:
        conn.settimeout(ENDLESS_SECONDS + 5)
        head, _ = read_request(conn)
        if head is None:
            return
        path = request_line(head)[1].split('?')[0]
        if path == '/quit':
            conn.sendall(b'HTTP/1.0 200 OK\r\nContent-Length: 3\r\nConnection: close\r\n\r\nbye')
            quit_event.set()
        elif path == '/count':
            with lock:
                body = str(loops).encode()
            conn.sendall(b'HTTP/1.0 200 OK\r\nContent-Length: %d\r\nConnection: close\r\n\r\n' % len(body) + body)
        elif path.startswith('/silent'):
            quit_event.wait(LIFETIME)
        elif path == '/drip.kvx':
            reply = b'HTTP/1.0 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n' + b'x' * 1000
            for i in range(len(reply)):
                conn.sendall(reply[i:i + 1])
                if quit_event.wait(2):
                    break
        elif path == '/loop.kvx':
            with lock:
                loops += 1
            conn.sendall(b'HTTP/1.1 302 Found\r\nLocation: /loop.kvx\r\nContent-Length: 0\r\n\r\n')
        elif path == '/huge.kvx':
            conn.sendall(b'HTTP/1.0 200 OK\r\nConnection: close\r\n\r\n')
            block = b'k' * (1024 * 1024)
            for _ in range(80):
                if quit_event.is_set():
                    break
                conn.sendall(block)
        elif path.startswith('/chunked'):
            chunk = b'%x\r\n' % 4096 + b'c' * 4096 + b'\r\n'
            send_for_a_while(conn, path, b'HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n', chunk * 16)
        elif path.startswith('/long'):
            send_for_a_while(conn, path, b'HTTP/1.1 200 OK\r\nContent-Length: 1200000000\r\n\r\n', b'l' * 65536)
        elif path.startswith('/trickle'):
            chunk = b'%x\r\n' % 1024 + b't' * 1024 + b'\r\n'
            send_for_a_while(conn, path, b'HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n', chunk, 0.1)
        elif path.startswith('/headers'):
            send_for_a_while(conn, path, b'HTTP/1.1 200 OK\r\n', b'X-Kivo: ' + b'h' * 1014 + b'\r\n', 0.01)
        else:
            conn.sendall(b'HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n')
    except OSError:
        pass
    finally:
        conn.close()


started = time.time()
while not quit_event.is_set() and time.time() - started < LIFETIME:
    try:
        conn, _ = server.accept()
    except socket.timeout:
        continue
    threading.Thread(target=serve, args=(conn,), daemon=True).start()
server.close()
