# What the raw-socket HTTP servers of the remote template tests share: the
# listening socket on 127.0.0.1, whose port and process id are published in
# the server's folder, and the reading of a request.
import os
import socket


def publish(folder, name, text):
    """Writes <folder>/<name> whole, by a rename, so a reader never sees a part."""
    with open(os.path.join(folder, name + '.tmp'), 'w') as f:
        f.write(text)
    os.replace(os.path.join(folder, name + '.tmp'), os.path.join(folder, name))


def listen(folder, backlog, timeout):
    """A socket listening on a free port of 127.0.0.1, accepting with the
    time-out given; its port in <folder>/port.txt, the process id in
    <folder>/pid.txt."""
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(('127.0.0.1', 0))
    server.listen(backlog)
    server.settimeout(timeout)
    publish(folder, 'pid.txt', str(os.getpid()))
    publish(folder, 'port.txt', str(server.getsockname()[1]))
    return server


def read_request(conn):
    """The request's head (request line and headers) and its body, read as
    far as its Content-Length goes; (None, b'') when the client closed before
    the head was complete."""
    data = b''
    while b'\r\n\r\n' not in data:
        chunk = conn.recv(65536)
        if not chunk:
            return None, b''
        data += chunk
    head, body = data.split(b'\r\n\r\n', 1)
    length = 0
    for line in head.split(b'\r\n')[1:]:
        name, _, value = line.partition(b':')
        if name.strip().lower() == b'content-length':
            length = int(value.strip())
    while len(body) < length:
        chunk = conn.recv(65536)
        if not chunk:
            break
        body += chunk
    return head, body


def request_line(head):
    """The verb and the path of a request's head ('/' when it names none)."""
    parts = head.split(b'\r\n')[0].decode('latin-1').split(' ')
    return parts[0], parts[1] if len(parts) > 1 else '/'
